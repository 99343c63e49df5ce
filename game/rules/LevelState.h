#pragma once
// One level's rules as a plain value: the grid, the hero, the guards, the objects, the spikes, the
// drawn path, the steps and the outcome. It is copied for undo, for the solver and for hints, and
// compared frame by frame; the level screen draws it and plays what its events say.
//
// Time is counted in frames of 1/60 s. Everything that takes time (a step, a push, a guard's wait,
// a figure that must play out) is a `Timer`: the frame steps the timers in the order they were
// started, and a timer started during a frame's work takes its first step in that same frame, as
// the screen's own movements do.
#include "game/data/KindTraits.h"
#include "game/rules/CellLine.h"
#include "game/rules/Codes.h"

#include <array>
#include <memory>
#include <vector>

namespace rules {

constexpr int kColumns = 9;
constexpr int kMaxRows = 11;
constexpr int kMaxCells = kColumns * kMaxRows;
// A line's marks cover every cell of a grid (the guards' sight is drawn from them).
static_assert(kMaxCells <= CellLine::kMarkedCells);

// A cell's two layers: the base content (the map code at load, then whatever the rules move
// there) and what stands on top of it (`cell::kNothingOnTop`, the hero 0, or a box 2-6).
struct Cell {
    int base = cell::kFloor;
    int top = cell::kNothingOnTop;
    bool operator==(const Cell&) const = default;
};

// Where a cell is drawn, in design units: its centre and size. The spikes judge the hero's figure
// against these rectangles while it moves.
struct CellBox {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const CellBox&) const = default;
};

// What does not change while a level is played: its size, the cells' boxes, the guards' routes,
// the kinds' touch types, the step limits and which objects are of which kind. Shared between
// copies of a state.
struct LevelShape {
    int levelNumber = 0; // from 1; the first level never wakes its guards
    int rows = 0;
    int cols = kColumns;
    std::vector<CellBox> boxes;                 // by cell
    std::vector<std::vector<int>> routes;       // each guard's route, in guard order
    std::array<int, cell::kKinds> touchTypes{}; // by kind; a kind past the table blocks
    int maxSteps = 0;
    int threeStarSteps = 0;
    int twoStarSteps = 0;
    // Objects by kind, as indexes into a state's `objects`, in placing order: they never change
    // once the level is loaded, so every copy of a state shares them here.
    std::array<std::vector<int>, 5> boxesByKind; // kinds 2 to 6
    std::vector<int> fireTraps, spikes, bombs, spinTraps, ownListObjects, plates, cages;
    int pickup = -1, door = -1, switchObject = -1;
    int cellCount() const { return rows * cols; }
};

// The hero's figure: which animation it plays (a HeroAction), facing where, and where it is drawn.
struct Hero {
    int cell = 0;
    int next = 0; // the cell it is entering; its own cell while idle, or the refused cell after a refusal
    int action = kHeroNone;
    int direction = 0;
    float x = 0; // the figure's position, as the screen draws it
    float y = 0;
    // A blow-up, death or spin that is still playing: the play is lost when it ends or is replaced.
    bool finalFigure = false;
    int finalAction = kHeroNone;
    int finalDirection = 0;
    double finalTime = 0;
    bool operator==(const Hero&) const = default;
};

struct Guard {
    enum State : int { kFrozen = -1, kPatrol = 0, kChase = 1, kReturn = 2 };
    enum Stage : int { kUnderWay = -1, kChooseNext = 0, kSetOff = 1 };
    enum Action : int { kWalk = 0, kRun = 1, kLeap = 2, kStand = 3, kBlownUp = 4 };

    int cell = 0;
    int next = 0;
    int direction = dir::kRight;
    int action = kStand;
    int stage = kChooseNext;
    int state = kPatrol;
    int savedState = kPatrol;
    bool forward = false;
    bool backward = false;
    bool headingBack = false;
    bool chaseStepReady = false;
    bool returnStepReady = false;
    bool frozen = false;
    bool waitingForTrail = false; // at the end of its trail, waiting for the hero's next step
    bool paused = false;          // held by the ice or by a prompt over the level
    int patrolIndex = 0;
    int trailIndex = 0;
    int trailTarget = -1;
    CellLine sight; // cells it sees ahead
    CellLine sides; // the cells beside it that it watches while it stands
    std::vector<int> trail;
    bool operator==(const Guard&) const = default;
};

// A map object: a box, a trap, a cage, the door... `tag` is the cell it answers for (boxes and
// still objects: their cell; other objects 100 + their cell; -1 once used up).
struct Object {
    int kind = 0;
    int cell = 0;
    int tag = 0;
    bool shown = true;
    int action = -1; // the animation number last set (doors, the switch, spikes, plates)
    bool sliding = false;
    int slideDirection = -1;
    int slideNext = -1;
    int slideIndex = 0;
    std::vector<int> slidePath;
    bool operator==(const Object&) const = default;
};

struct PathStep {
    int cell = 0;
    int direction = 0;
    bool operator==(const PathStep&) const = default;
};

// Something in progress that ends after a time.
struct Timer {
    enum Kind : int {
        kHeroWalk,         // the hero walks into its next cell
        kHeroPush,         // the hero follows the box it pushes
        kHeroStrain,       // the hero strains, then the move ends (a = the step's direction)
        kBoxPush,          // a pushed box (a = object, b = target cell, c = direction)
        kBoxSlide,         // an ice box slides one cell (a = object)
        kGuardPatrol,      // a guard walks to its next route cell (a = guard)
        kGuardEndWait,     // a guard waits at an end of its route (a = guard, b = 1 at the start)
        kGuardBlocked,     // a guard waits before a blocked cell of its route (a = guard)
        kGuardChase,       // a chasing guard runs to its next trail cell (a = guard)
        kGuardGiveUp,      // a chase is blocked: the guard waits, then walks back (a = guard)
        kGuardReturn,      // a returning guard walks to its next trail cell (a = guard)
        kGuardRetry,       // a return is blocked: the guard waits and tries again (a = guard)
        kGuardLeap,        // a guard leaps onto the hero (a = guard)
        kIntro,            // the box over the level's start
        kBlizzard,         // the blizzard's window
        kExtraStepsFlight, // the +3 flies to the steps panel
    };
    Kind kind = kIntro;
    int a = 0;
    int b = 0;
    int c = 0;
    float duration = 0;
    double elapsed = 0;
    // A moving figure: where it started and where it goes (the hero's walk and push only).
    float fromX = 0, fromY = 0, toX = 0, toY = 0;
    bool removed = false;
    bool operator==(const Timer&) const = default;
};

// What one committed move leaves behind for the undo prop: the grid before it and the hero's facing.
struct Snapshot {
    std::array<Cell, kMaxCells> cells{};
    int heroDirection = 0;
    bool operator==(const Snapshot&) const = default;
};

enum class Outcome : int { Playing, Won, Lost };
enum class LossCause : int { None, OutOfMoves, Caught, Spikes, BlownUp, Spun };

struct LevelState {
    std::shared_ptr<const LevelShape> shape;

    std::array<Cell, kMaxCells> cells{};
    Hero hero;
    std::vector<Guard> guards;
    std::vector<Object> objects;      // in the order the grid placed them (row by row)
    std::vector<int> slidingIceBoxes; // an ice box may stand here more than once

    // The drawn path and the walk along it.
    std::vector<PathStep> path;
    int pathIndex = 0;
    bool canDraw = true;
    bool stepPending = false;
    bool hasPickup = false;
    int pushTarget = -1;
    std::vector<Snapshot> snapshots;

    // Steps, cages, stars and the clock.
    int usedSteps = 0;
    int baseSteps = 0;
    int extraSteps = 0;
    int cagesLeft = 0;
    int stars = 3;
    int seconds = 0;
    double clockElapsed = 0;

    // Spikes: the phase (0 up, 1 down), its frames, whether raised spikes kill, and their animation.
    int spikeFrames = 0;
    int spikeState = 0;
    bool spikeDeadly = false;
    int spikeAnimation = 1; // 1 rising, 2 lowering
    bool spikeAnimationPlaying = false;
    double spikeAnimationTime = 0;

    // Guards wake when the intro has gone; the blizzard freezes them for a number of moves.
    bool guardsActive = false;
    bool introDone = false;
    bool freezeWindow = false;
    int freezeMovesLeft = 0;
    bool promptHold = false; // a prompt over the level holds the clock and the guards

    // The props' effects that must play out before they act.
    bool undoPlaying = false;
    double undoTime = 0;
    bool extraStepsPlaying = false;
    double extraStepsTime = 0;

    std::vector<Timer> timers;

    // The outcome: won or lost flags as the move's end or a figure sets them, then reported once.
    bool isWin = false;
    bool isLose = false;
    bool winShown = false;
    bool loseShown = false;
    LossCause lossCause = LossCause::None;
    Outcome outcome = Outcome::Playing;

    long frame = 0;

    bool operator==(const LevelState& other) const;
    int stepLimit() const { return baseSteps + extraSteps; }
    bool resultReported() const { return winShown || loseShown; }
    bool heroIsLosing() const;
    // Neither a move nor a slide nor a prop's effect is under way: a new path may be drawn.
    bool idle() const { return canDraw && !stepPending; }
};

} // namespace rules
