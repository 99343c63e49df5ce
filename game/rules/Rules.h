#pragma once
// The functions that load a level's rules and advance them. The level screen calls them from its
// touch handlers, its buttons and its frame; the solver, hints and levelcheck call them on copies.
#include "game/rules/Events.h"
#include "game/rules/LevelState.h"
#include "game/rules/Timing.h"

#include <optional>
#include <string>
#include <vector>

namespace rules {

// What the rules need of a level: its map and its rows of the tables, nothing drawn.
struct LevelInput {
    int levelNumber = 0;               // from 1
    bool levelRow = true;              // the level table has a row for the level
    std::vector<std::vector<int>> map; // the map file's codes, row by row (9 a row)
    int maxSteps = 0;
    int threeStarSteps = 0;
    int twoStarSteps = 0;
    std::vector<int> guardDirections;     // one per guard, in map order
    std::vector<int> guardPathIds;        // the route of each guard (from 1), same order
    std::vector<std::vector<int>> routes; // the route table: route n at n - 1
    std::vector<int> touchTypes;          // the object kinds' touch types, by kind
    // Where the cells are drawn; empty for the standard grid of the level screens.
    std::vector<CellBox> cellBoxes;
};

struct LoadResult {
    std::optional<LevelState> state;
    std::string fault; // when there is no state: what is wrong with the level, in one line
};

// What is wrong with a level's data: the file at fault and what is wrong with it.
struct LevelFault {
    std::string file;
    std::string what;
};

// The rules' check of a level's map and table rows, the one the rules, the solver, the content
// check and levelcheck run: the level row exists, the map has 1 to 11 rows of nine known codes and
// exactly one hero, and each guard has a facing 0-3 and a route of two cells or more inside the
// grid. The first fault, or none. `load` refuses a level with the fault's `what`.
std::optional<LevelFault> checkLevel(const LevelInput& input);

// What is wrong, as the checks and the level screen report it: for a table of every level (under
// "Info/") it names the level first ("level 3: guard 1 ..."); a map or layout file is the level's own.
std::string faultText(const LevelFault& fault, int levelNumber);
// The fault in one line: the file, then faultText ("Info/MapInfo.csv: level 3: guard 1 ...").
std::string faultLine(const LevelFault& fault, int levelNumber);

// The map file of a level, "MapInfo/map<n>.csv".
std::string mapFileOf(int levelNumber);

// A level as it stands before its first frame: every actor on its cell, the guards asleep until
// the intro has gone (`startIntro`).
LoadResult load(const LevelInput& input, const Timing& timing);

// The cell boxes of the level screens' standard grid: cells of at most 56 units, centred in the
// band between the props and the panels.
std::vector<CellBox> standardCellBoxes(int rows);

// The intro box goes up; the guards wake when it has gone (never in the first level).
void startIntro(LevelState& state, const Timing& timing);

// Why a drawn path was not taken.
enum class Refusal : int {
    None,
    Busy,        // a move is under way
    Over,        // the play is won, lost, or the hero is dying
    EmptyPath,   // a tap on the hero: nothing to walk
    NotFromHero, // the path does not start beside the hero
    NotAdjacent, // a step is not to a neighbouring cell
    NeverOnPath, // a step enters a cell a path never enters (a wall, a closed door...)
    Reversal,    // a step goes straight back, which a finger cannot draw (it takes the step off)
};
const char* refusalText(Refusal refusal);

// A path drawn by a finger, as the touch code builds it: dragging into a neighbouring cell adds a
// step, dragging straight back takes the last one off.
struct DrawnPath {
    int from = -1; // the hero's cell when the press began
    int last = -1; // the cell at the end of the path
    std::vector<PathStep> steps;
};
// A press on the hero's cell starts a path (false when no path may start now).
bool pressOnHero(const LevelState& state, DrawnPath& path);
// The finger entered `cell`: false when it is not a cell the path can take next.
bool dragInto(const LevelState& state, DrawnPath& path, int cell);

// Commits a drawn path as one move (the hero's cell is not in it), or says why not.
Refusal beginMove(LevelState& state, const std::vector<PathStep>& path, Events* events = nullptr);
// The same for a list of cells, the hero's cell first.
Refusal beginMoveThrough(LevelState& state, const std::vector<int>& cells, Events* events = nullptr);

// One frame of 1/60 s: the figures that play out, the frame's rules (spikes, plates, guards, the
// hero's next step, slides, the report of a win or a loss), the clock, then what ends this frame.
void tick(LevelState& state, const Timing& timing, Events* events = nullptr);
// The same frame in its three parts, for a screen that does work of its own between them.
void tickRules(LevelState& state, const Timing& timing, Events* events);
void tickClock(LevelState& state, const Timing& timing, Events* events);
// Whether the timers did more than count this frame: a timer ended (and its work ran) or the hero's
// walk moved the hero. When they did not, nothing a screen shows of the state has changed.
bool tickTimers(LevelState& state, const Timing& timing, Events* events);

// Ends an ice box's slide in front of `next`, the cell it was about to enter, as a guard holding
// that cell ends it: the box rests where it is and looks no further.
void stopSlideBefore(Object& box, int next);

// Whether the state rests: no move, slide, prop effect or report under way (guards may still walk).
bool idle(const LevelState& state);
// Plays a path to its end and returns the new state (frames at most `maxFrames`).
LevelState playMove(LevelState state, const std::vector<int>& cells, const Timing& timing,
                    long maxFrames = 60 * 90);

// The props. The screen pays for them; these do what a use does.
// The undo: its effect plays, then the grid goes back to its state before the last move.
bool canUndo(const LevelState& state);
void beginUndo(LevelState& state, Events* events = nullptr);
// The undo's result at once, as when its effect has played.
void undoNow(LevelState& state, Events* events = nullptr);
// Three more steps, once the +3 has played and flown to the steps panel.
void beginExtraSteps(LevelState& state, Events* events = nullptr);
// The blizzard: guards that come to rest in the next 2 s freeze for three moves.
void beginBlizzard(LevelState& state, const Timing& timing, Events* events = nullptr);
// A prompt over the level holds the clock and pauses the guards; they go on at the first frame
// whose `promptHold` is false again.
void holdForPrompt(LevelState& state);

// The cell beside `id` in a direction, or -1 outside the grid (no wrapping between rows).
int neighbourCell(const LevelShape& shape, int id, int direction);
// The direction from one cell to another in the same row or column, else -1.
int directionBetween(const LevelShape& shape, int from, int to);

// Sets the hero's figure as the rules do when something befalls it (a catch plays the death), for
// a screen or a test that makes it happen by hand.
void setHeroFigure(LevelState& state, int action, int direction);

// A cell beside a guard's cell, across its facing, that it watches while it stands: floor or the
// hero; else -1.
int guardSideCell(const LevelState& state, int id, int direction, bool first);

// The stars a play of `moves` moves earns (3, 2, 1; 0 for a lost play past the two-star count).
int starsFor(const LevelShape& shape, int moves, bool lost);

} // namespace rules
