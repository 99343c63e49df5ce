// The hero: its figure, the walk along the drawn path one step per frame poll, what it meets on
// the way, and the end of a move.
#include "game/rules/Play.h"

namespace rules {

namespace {

// Side views face left; facing right plays the left view mirrored.
int shownDirection(int direction) {
    return direction == dir::kRight ? dir::kLeft : direction;
}

bool isFinalFigure(int action) {
    return action == kHeroBlownUp || action == kHeroDie || action == kHeroSpin;
}

} // namespace

bool LevelState::heroIsLosing() const {
    return isFinalFigure(hero.action);
}

// A blow-up, death or spin that ends (played out, or replaced by another figure) loses the play
// when it is the one the hero's facing names: the spin always, the others while the hero still
// faces the way it fell.
void Play::endFinalFigure() {
    if (!s.hero.finalFigure)
        return;
    s.hero.finalFigure = false;
    if (s.hero.finalAction == kHeroSpin ||
        shownDirection(s.hero.finalDirection) == shownDirection(s.hero.direction))
        s.isLose = true;
}

void Play::setHeroAction(int action, int direction) {
    if (action >= kHeroBlownUp && action <= kHeroSpin) {
        endFinalFigure();
        if (isFinalFigure(action)) {
            s.hero.finalFigure = true;
            s.hero.finalAction = action;
            s.hero.finalDirection = direction;
            s.hero.finalTime = 0;
        }
    }
    s.hero.action = action;
    s.hero.direction = direction;
    emit(Event::kHeroFigure, action, direction);
}

bool Play::guardHolds(int id) const {
    for (const Guard& g : s.guards)
        if (g.cell == id || g.next == id)
            return true;
    return false;
}

void Play::heroMovePath() {
    s.stepPending = false;
    s.hero.next = s.path[static_cast<std::size_t>(s.pathIndex)].cell;
    const int content = at(s.hero.next).base;
    if (content != cell::kFloor && content != cell::kHero && content != cell::kGuardStart) {
        heroMoveMapItemLogic();
    } else {
        for (const Guard& g : s.guards) {
            const int guardTarget = g.state == Guard::kChase ? g.trailTarget : g.next;
            if (guardTarget == s.hero.next) {
                // A guard is about to enter the cell: the hero stops in front of it.
                setHeroAction(kHeroStand, s.hero.direction);
                heroRunningOver();
                s.hero.next = s.hero.cell;
                return;
            }
        }
        heroMoveReady(kWalkStep);
        heroChangeGeziID();
        startHeroMove(Timer::kHeroWalk, t.walk, s.hero.next);
        emit(Event::kHeroStep, s.hero.cell, s.hero.next, framesOf(t.walk, t.frameSeconds));
    }
    for (Guard& g : s.guards) {
        if (g.state != Guard::kChase || g.frozen)
            continue;
        g.trail.push_back(s.hero.next);
        if (g.waitingForTrail) {
            // It stood at the end of its trail; the trail has grown, so the chase goes on.
            g.waitingForTrail = false;
            ++g.trailIndex;
            g.chaseStepReady = true;
        }
    }
}

void Play::heroMoveReady(int mode) {
    const int d = s.path[static_cast<std::size_t>(s.pathIndex)].direction;
    if (mode == kPushStep)
        setHeroAction(kHeroPush, d);
    else if (s.hero.action != kHeroRun || s.hero.direction != d)
        setHeroAction(kHeroRun, d);
}

void Play::heroChangeGeziID() {
    Cell& next = at(s.hero.next);
    Cell& current = at(s.hero.cell);
    if (next.base == cell::kFloor) {
        next.base = cell::kHero;
        next.top = cell::kNothingOnTop;
    } else {
        next.top = cell::kHero;
    }
    if (current.base == cell::kHero)
        current.base = cell::kFloor;
    current.top = cell::kNothingOnTop;
}

void Play::walkArrived() {
    const int arrival = s.hero.next;
    s.hero.cell = s.hero.next;
    ++s.pathIndex;
    // The end of the move is judged before the effect of what the hero stands on.
    if (s.pathIndex == static_cast<int>(s.path.size())) {
        setHeroAction(kHeroStand, s.path.back().direction);
        heroRunningOver();
    }
    if (!s.path.empty())
        s.stepPending = true;
    if (at(arrival).top == cell::kHero)
        heroGeziIDFLogic();
}

void Play::heroGeziIDFLogic() {
    Cell& here = at(s.hero.cell);
    const int objectTag = kItemTagBase + s.hero.cell;
    switch (here.base) {
    case cell::kPickup:
        if (s.shape->pickup >= 0) {
            s.objects[static_cast<std::size_t>(s.shape->pickup)].shown = false;
            emit(Event::kPickedUp, s.shape->pickup, s.hero.cell);
        }
        s.hasPickup = true;
        here.base = cell::kHero;
        here.top = cell::kNothingOnTop;
        setHeroAction(kHeroStand, s.hero.direction);
        heroRunningOver();
        break;
    case cell::kCage: {
        const int cage = objectTagged(objectTag);
        if (cage >= 0)
            s.objects[static_cast<std::size_t>(cage)].shown = false;
        emit(Event::kCageOpened, cage, s.hero.cell);
        --s.cagesLeft;
        here.base = cell::kHero;
        here.top = cell::kNothingOnTop;
        setHeroAction(kHeroStand, s.hero.direction);
        heroRunningOver();
        break;
    }
    case cell::kFireTrap:
        blame(LossCause::BlownUp);
        setHeroAction(kHeroBlownUp, s.hero.direction);
        heroRunningOver();
        break;
    case cell::kBomb: {
        const int bomb = objectTagged(objectTag);
        if (bomb >= 0)
            s.objects[static_cast<std::size_t>(bomb)].shown = false;
        emit(Event::kBombExploded, bomb, s.hero.cell);
        blame(LossCause::BlownUp);
        setHeroAction(kHeroBlownUp, s.hero.direction);
        heroRunningOver();
        break;
    }
    case cell::kSpinTrap:
        blame(LossCause::Spun);
        setHeroAction(kHeroSpin, dir::kUp);
        heroRunningOver();
        break;
    case cell::kPressurePlate:
        setHeroAction(kHeroStand, s.hero.direction);
        heroRunningOver();
        break;
    default:
        break; // nothing happens; the walk goes on
    }
}

void Play::heroNotMove() {
    s.pushTarget = -1;
    const int d = s.path[static_cast<std::size_t>(s.pathIndex)].direction;
    setHeroAction(kHeroPush, d);
    // The hero strains against the obstacle for a moment, then the move ends where it stands.
    start(Timer::kHeroStrain, t.strain, d);
    emit(Event::kHeroStrain, d);
}

void Play::strainEnded(int direction) {
    setHeroAction(kHeroStand, direction);
    heroRunningOver();
}

void Play::heroRunningOver() {
    s.pathIndex = 0;
    s.stepPending = false;
    s.path.clear();
    emit(Event::kPathCleared);
    if (s.canDraw)
        return;
    s.canDraw = true;
    if (!s.guards.empty()) {
        if (s.freezeMovesLeft > 0)
            --s.freezeMovesLeft;
        if (s.freezeMovesLeft == 0)
            for (std::size_t i = 0; i < s.guards.size(); ++i)
                if (s.guards[i].state == Guard::kFrozen)
                    thaw(static_cast<int>(i));
    }
    emit(Event::kMoveEnded, s.hero.cell);
    judgeMoveEnd();
}

} // namespace rules
