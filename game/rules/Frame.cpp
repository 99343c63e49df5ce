// The level in time: the order of work in each frame, the timers that end steps and pauses, the
// clock, the star rating, the judgement at the end of each move and the report of a win or a loss.
#include "game/rules/Play.h"

#include <algorithm>

namespace rules {

namespace {

float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

// How far a timer has run, from 0 to 1, as a moving figure is drawn.
float progress(const Timer& timer) {
    if (timer.duration <= 0 || reached(timer.elapsed, timer.duration))
        return 1.0f;
    return static_cast<float>(std::clamp(timer.elapsed / timer.duration, 0.0, 1.0));
}

bool ownedByHero(Timer::Kind kind) {
    return kind == Timer::kHeroWalk || kind == Timer::kHeroPush || kind == Timer::kHeroStrain;
}

bool ownedByGuard(Timer::Kind kind) {
    return kind >= Timer::kGuardPatrol && kind <= Timer::kGuardLeap;
}

bool ownedByObject(Timer::Kind kind) {
    return kind == Timer::kBoxPush || kind == Timer::kBoxSlide;
}

} // namespace

int neighbourCell(const LevelShape& shape, int id, int direction) {
    if (id < 0 || id > shape.cellCount() - 1 || direction < 0 || direction > 3)
        return -1;
    static const int kDRow[] = {-1, 1, 0, 0}, kDCol[] = {0, 0, -1, 1};
    const int row = id / shape.cols + kDRow[direction];
    const int col = id % shape.cols + kDCol[direction];
    if (row < 0 || row >= shape.rows || col < 0 || col >= shape.cols)
        return -1;
    return row * shape.cols + col;
}

int directionBetween(const LevelShape& shape, int from, int to) {
    const int ra = from / shape.cols, ca = from % shape.cols;
    const int rb = to / shape.cols, cb = to % shape.cols;
    if (ca == cb)
        return rb < ra ? dir::kUp : rb > ra ? dir::kDown : -1;
    if (ra != rb)
        return -1;
    return ca > cb ? dir::kLeft : dir::kRight;
}

int Play::neighbour(int id, int direction) const {
    return neighbourCell(*s.shape, id, direction);
}

int Play::directionBetween(int from, int to) const {
    return rules::directionBetween(*s.shape, from, to);
}

int Play::touchTypeOf(int kind) const {
    if (kind < 0 || kind >= cell::kKinds)
        return kTouchBlocks;
    return s.shape->touchTypes[static_cast<std::size_t>(kind)];
}

Timer& Play::start(Timer::Kind kind, float duration, int a, int b, int c) {
    Timer timer;
    timer.kind = kind;
    timer.duration = duration;
    timer.a = a;
    timer.b = b;
    timer.c = c;
    s.timers.push_back(timer);
    return s.timers.back();
}

void Play::startHeroMove(Timer::Kind kind, float duration, int toCell) {
    Timer& timer = start(kind, duration);
    timer.fromX = s.hero.x;
    timer.fromY = s.hero.y;
    timer.toX = static_cast<float>(box(toCell).x);
    timer.toY = static_cast<float>(box(toCell).y);
}

void Play::cancelHeroTimers() {
    for (Timer& timer : s.timers)
        if (ownedByHero(timer.kind))
            timer.removed = true;
}

void Play::cancelGuardTimers(int guard) {
    for (Timer& timer : s.timers)
        if (ownedByGuard(timer.kind) && timer.a == guard)
            timer.removed = true;
}

void Play::cancelObjectTimers(int object) {
    for (Timer& timer : s.timers)
        if (ownedByObject(timer.kind) && timer.a == object)
            timer.removed = true;
}

bool Play::timerOwnedByPausedGuard(const Timer& timer) const {
    return ownedByGuard(timer.kind) && s.guards[static_cast<std::size_t>(timer.a)].paused;
}

void Play::finish(const Timer& timer) {
    switch (timer.kind) {
    case Timer::kHeroWalk:
        walkArrived();
        break;
    case Timer::kHeroPush:
        pushArrivedHero();
        break;
    case Timer::kHeroStrain:
        strainEnded(timer.a);
        break;
    case Timer::kBoxPush:
        pushArrivedBox(timer.a, timer.b, timer.c);
        break;
    case Timer::kBoxSlide:
        slideArrived(timer.a);
        break;
    case Timer::kGuardPatrol:
        guardPatrolArrived(timer.a);
        break;
    case Timer::kGuardEndWait:
        guardTurnAtEnd(timer.a, timer.b == 1);
        break;
    case Timer::kGuardBlocked:
        guardBlockedTurn(timer.a);
        break;
    case Timer::kGuardChase:
        guardChaseArrived(timer.a);
        break;
    case Timer::kGuardGiveUp: {
        Guard& guard = s.guards[static_cast<std::size_t>(timer.a)];
        guard.state = Guard::kReturn;
        guard.returnStepReady = true;
        --guard.trailIndex;
        break;
    }
    case Timer::kGuardReturn:
        guardReturnArrived(timer.a);
        break;
    case Timer::kGuardRetry: {
        Guard& guard = s.guards[static_cast<std::size_t>(timer.a)];
        guard.state = Guard::kReturn;
        guard.returnStepReady = true; // it tries the same cell again
        break;
    }
    case Timer::kGuardLeap:
        break; // the guard took the hero's cell when it leapt
    case Timer::kIntro:
        s.introDone = true;
        // The first level never lets its guards loose: its tutorial walks the player through it.
        s.guardsActive = s.shape->levelNumber != 1;
        emit(Event::kIntroEnded, s.guardsActive ? 1 : 0);
        break;
    case Timer::kBlizzard:
        s.freezeWindow = false;
        emit(Event::kBlizzardEnded);
        break;
    case Timer::kExtraStepsFlight:
        s.extraSteps += 3;
        emit(Event::kStepsAdded, s.stepLimit());
        break;
    }
}

int starsFor(const LevelShape& shape, int moves, bool lost) {
    if (moves <= shape.threeStarSteps)
        return 3;
    if (moves <= shape.twoStarSteps)
        return 2;
    return lost ? 0 : 1;
}

void Play::setStarNum(int moves) {
    s.stars = starsFor(*s.shape, moves, s.isLose);
    emit(Event::kStarsRated, s.stars);
}

void Play::judgeMoveEnd() {
    // Only the cell where a move ends counts: walking through the exit wins nothing.
    const bool exitReached = s.cagesLeft == 0 && at(s.hero.cell).base == cell::kExitDoor;
    if (exitReached) {
        s.isWin = true;
    } else if (s.usedSteps >= s.stepLimit()) {
        blame(LossCause::OutOfMoves);
        s.isLose = true;
    }
}

[[gnu::noinline]] void Play::reportResult() {
    if (s.isWin && s.loseShown) {
        s.isWin = false; // a loss already shown stands: nothing after it is recorded
    } else if (s.isWin) {
        s.isWin = s.isLose = false;
        s.winShown = true;
        s.outcome = Outcome::Won;
        emit(Event::kWon, s.stars, s.seconds);
    } else if (s.isLose && s.winShown) {
        s.isLose = false; // the player keeps a win already shown, whatever befalls the hero after it
    } else if (s.isLose && !s.loseShown) {
        s.loseShown = true;
        setStarNum(s.usedSteps);
        s.isLose = false;
        s.outcome = Outcome::Lost;
        emit(Event::kLost, static_cast<int>(s.lossCause));
    }
}

namespace {

// The figures and effects that must play out, in the order the level made them: the hero, the
// spikes, the undo's effect, the +3's effect.
void playFigures(Play& p) {
    LevelState& s = p.s;
    const Timing& t = p.t;
    if (s.hero.finalFigure) {
        s.hero.finalTime += t.frameSeconds;
        const float length = s.hero.finalAction == kHeroBlownUp ? t.blownUp
                             : s.hero.finalAction == kHeroDie   ? t.caught
                                                                : t.spin;
        if (reached(s.hero.finalTime, length))
            p.endFinalFigure();
    }
    if (s.spikeAnimationPlaying && !s.shape->spikes.empty()) {
        s.spikeAnimationTime += t.frameSeconds;
        if (reached(s.spikeAnimationTime, s.spikeAnimation == 1 ? t.spikesRise : t.spikesLower)) {
            s.spikeAnimationPlaying = false;
            s.spikeDeadly = s.spikeAnimation == 1;
        }
    }
    if (s.undoPlaying) {
        s.undoTime += t.frameSeconds;
        if (reached(s.undoTime, t.undoEffect)) {
            s.undoPlaying = false;
            p.emit(Event::kUndoEffectEnded);
            p.restoreLastSnapshot();
        }
    }
    if (s.extraStepsPlaying) {
        s.extraStepsTime += t.frameSeconds;
        if (reached(s.extraStepsTime, t.extraStepsEffect)) {
            s.extraStepsPlaying = false;
            p.start(Timer::kExtraStepsFlight, t.extraStepsFlight);
            p.emit(Event::kExtraStepsFlight);
        }
    }
}

} // namespace

void tickRules(LevelState& s, const Timing& t, Events* events) {
    Play p(s, t, events);
    ++s.frame;
    playFigures(p);
    p.updateSpikes();
    p.updatePressurePlates();
    if (!s.guards.empty() && s.guardsActive)
        p.updateGuards();
    if (s.stepPending)
        p.heroMovePath();
    for (std::size_t i = 0; i < s.slidingIceBoxes.size(); ++i)
        if (s.objects[static_cast<std::size_t>(s.slidingIceBoxes[i])].sliding)
            p.bingXZMovePath(s.slidingIceBoxes[i]);
    p.gameOver();
}

namespace {

// Kept out of tickClock, so that the frames between two seconds cost an addition and a test.
[[gnu::noinline]] void countSeconds(LevelState& s, const Timing& t, Events* events) {
    while (reached(s.clockElapsed, t.clockTick)) {
        s.clockElapsed -= t.clockTick;
        if (!s.promptHold) {
            ++s.seconds;
            if (events)
                events->push_back(Event{Event::kClock, s.seconds});
        }
    }
}

} // namespace

void tickClock(LevelState& s, const Timing& t, Events* events) {
    s.clockElapsed += t.frameSeconds;
    if (reached(s.clockElapsed, t.clockTick))
        countSeconds(s, t, events);
}

bool tickTimers(LevelState& s, const Timing& t, Events* events) {
    Play p(s, t, events);
    bool changed = false;
    bool anyRemoved = false;
    // Timers started by this step's work take their first step in the next frame.
    const std::size_t count = s.timers.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (s.timers[i].removed) {
            anyRemoved = true;
            continue;
        }
        if (p.timerOwnedByPausedGuard(s.timers[i]))
            continue;
        Timer& timer = s.timers[i];
        timer.elapsed += t.frameSeconds;
        if (timer.kind == Timer::kHeroWalk || timer.kind == Timer::kHeroPush) {
            const float f = progress(timer);
            s.hero.x = lerp(timer.fromX, timer.toX, f);
            s.hero.y = lerp(timer.fromY, timer.toY, f);
            changed = true;
        }
        if (timer.duration <= 0 || reached(timer.elapsed, timer.duration)) {
            timer.removed = true;
            changed = anyRemoved = true;
            const Timer done = timer; // finishing may start timers and move the list
            p.finish(done);
        }
    }
    // Every marked timer was met in the loop, or a timer ended (whose work is the only thing that
    // cancels or starts timers here): otherwise there is nothing to take out.
    if (anyRemoved)
        s.timers.erase(
            std::remove_if(s.timers.begin(), s.timers.end(), [](const Timer& x) { return x.removed; }),
            s.timers.end());
    return changed;
}

void tick(LevelState& s, const Timing& t, Events* events) {
    tickRules(s, t, events);
    tickClock(s, t, events);
    tickTimers(s, t, events);
}

bool idle(const LevelState& s) {
    // Between two cells of its slide an ice box has no timer for a frame, but it is still sliding.
    return s.idle() && !s.undoPlaying && !s.extraStepsPlaying &&
           std::none_of(
               s.timers.begin(), s.timers.end(),
               [](const Timer& x) { return x.kind == Timer::kBoxSlide || x.kind == Timer::kBoxPush; }) &&
           std::none_of(s.slidingIceBoxes.begin(), s.slidingIceBoxes.end(),
                        [&s](int box) { return s.objects[static_cast<std::size_t>(box)].sliding; });
}

bool reached(double elapsed, float duration) {
    return elapsed >= duration - 1e-5;
}

int framesOf(float duration, float frameSeconds) {
    double elapsed = 0;
    int frames = 0;
    do {
        elapsed += frameSeconds;
        ++frames;
    } while (!reached(elapsed, duration));
    return frames;
}

} // namespace rules
