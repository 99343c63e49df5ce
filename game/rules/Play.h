#pragma once
// The rules' own working parts (not for callers): one frame's or one input's work on a state,
// split by concern over Hero.cpp, Objects.cpp, Guards.cpp, Frame.cpp and Props.cpp.
#include "game/rules/Rules.h"

namespace rules {

// Objects other than boxes and still objects answer for 100 + their cell.
constexpr int kItemTagBase = 100;
// What kind of step `heroMoveReady` prepares.
enum StepKind : int { kWalkStep = 0, kPushStep = 1 };

// How a guard goes along its trail: its figure, the timer and length of a step, the timer of its
// wait where the way is blocked, and whether a trail cell it already stands on is passed at once.
struct TrailPace {
    int action;
    Timer::Kind step;
    float seconds;
    Timer::Kind blocked;
    bool passesOwnCell;
};

class Play {
public:
    Play(LevelState& state, const Timing& timing, Events* events) : s(state), t(timing), ev(events) {}

    LevelState& s;
    const Timing& t;
    Events* ev;

    // The first cause of a loss is the one the play reports.
    void blame(LossCause cause) {
        if (s.lossCause == LossCause::None)
            s.lossCause = cause;
    }

    void emit(Event::Type type, int a = 0, int b = 0, int c = 0) {
        if (ev)
            ev->push_back(Event{type, a, b, c});
    }

    // --- the grid
    int rows() const { return s.shape->rows; }
    int cols() const { return s.shape->cols; }
    int cellCount() const { return s.shape->cellCount(); }
    Cell& at(int id) { return s.cells[static_cast<std::size_t>(id)]; }
    const CellBox& box(int id) const { return s.shape->boxes[static_cast<std::size_t>(id)]; }
    int neighbour(int id, int direction) const;
    int directionBetween(int from, int to) const;
    int touchTypeOf(int kind) const;

    // --- timers
    Timer& start(Timer::Kind kind, float duration, int a = 0, int b = 0, int c = 0);
    void startHeroMove(Timer::Kind kind, float duration, int toCell);
    void cancelHeroTimers();
    void cancelGuardTimers(int guard);
    void cancelObjectTimers(int object);
    bool timerOwnedByPausedGuard(const Timer& timer) const;
    void finish(const Timer& timer);

    // --- the hero (Hero.cpp)
    void setHeroAction(int action, int direction);
    void endFinalFigure();
    void heroMovePath();
    void heroMoveReady(int mode);
    void heroChangeGeziID();
    void walkArrived();
    void heroGeziIDFLogic();
    void heroNotMove();
    void strainEnded(int direction);
    void heroRunningOver();
    bool guardHolds(int id) const;

    // --- boxes and objects (Objects.cpp)
    void heroMoveMapItemLogic();
    void heroGoItemLogic();
    void useSwitch();
    void heroMoveXiangZiMoveLogic();
    void heroPushRun();
    void itemChangeGeziID(int object);
    void pushArrivedHero();
    void pushArrivedBox(int object, int target, int direction);
    void xiangziGeziIDFLogic(int object);
    void bingXZMoveReady(int object);
    void bingXZMovePath(int object);
    void slideArrived(int object);
    bool takesPushedBoxNow(int kind) const;
    bool stillSliding(int object) const;
    int objectTagged(int tag) const;
    // Inline, as the frame calls them: most frames no phase ends and there are no raised spikes
    // to step on, and most levels have no plates.
    void updateSpikes() {
        ++s.spikeFrames;
        if (s.spikeState == 0 ? s.spikeFrames != t.spikesUpFrames && s.shape->spikes.empty()
                              : s.spikeFrames != t.spikesDownFrames)
            return;
        advanceSpikes();
    }
    void advanceSpikes(); // updateSpikes' work on the frames that have some
    void spikeAnimation(int which);
    void updatePressurePlates() {
        if (!s.shape->plates.empty())
            followPlates();
    }
    void followPlates(); // updatePressurePlates' work on a level that has plates
    void restoreLastSnapshot();

    // --- guards (Guards.cpp)
    void updateGuards();
    // Inline, as every patrolling guard's frame calls them: most frames a step or a pause is under
    // way, and the hero is not where the guard looks.
    void guardMovePath(int g) {
        if (s.guards[static_cast<std::size_t>(g)].stage != Guard::kUnderWay)
            guardPatrolStep(g);
    }
    void guardPatrolStep(int g); // guardMovePath's work when the guard sets off or chooses its next cell
    void guardWalkTowards(int g, int target, int action);
    bool guardSetOffTo(int g, int nextId);
    void guardTurnAtEnd(int g, bool atStart);
    void guardBlockedTurn(int g);
    void guardPatrolArrived(int g);
    void freezeIfWindow(int g);
    void addMonitorGezi(int g, bool fromNextCell);
    int sideCell(int id, int direction, bool first) const;
    void guardMonitorLogic(int g) {
        const Guard& guard = s.guards[static_cast<std::size_t>(g)];
        if (guard.sight.contains(s.hero.next) || guard.sides.contains(s.hero.next))
            guardSpots(g);
    }
    void guardSpots(int g); // guardMonitorLogic's work when the hero steps where the guard looks
    void guardLeap(int g, int target, int direction);
    void guardTrailStep(int g, const TrailPace& pace);
    void guardZhuiJiPath(int g);
    void guardChaseArrived(int g);
    void advanceChaseTrail(int g);
    void guardEndReturn(int g);
    void guardGotoBackPath(int g);
    void guardReturnArrived(int g);
    void freeze(int g);
    void thaw(int g);
    void setGuardAction(int g, int action);

    // --- the loop (Frame.cpp)
    void setStarNum(int moves);
    void judgeMoveEnd();
    void gameOver() {
        if (s.isWin || s.isLose)
            reportResult();
    }
    void reportResult(); // gameOver's work once a win or a loss is pending
};

} // namespace rules
