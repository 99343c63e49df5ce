// Guards: the patrol back and forth along a fixed route with a pause at each end, what a guard
// sees, the chase along the hero's trail, the walk back, the catch, and the blizzard's freeze.
// No guard searches for a path: every cell it walks to comes from its route or its trail.
#include "game/rules/Play.h"

namespace rules {

void Play::setGuardAction(int g, int action) {
    Guard& guard = s.guards[static_cast<std::size_t>(g)];
    guard.action = action;
    emit(Event::kGuardFigure, g, action, guard.direction);
}

void Play::updateGuards() {
    // The guards are placed when the level loads and never added nor taken away: the list stays
    // where it is through the frame.
    const std::size_t count = s.guards.size();
    for (std::size_t i = 0; i < count; ++i) {
        const int g = static_cast<int>(i);
        Guard& guard = s.guards[i];
        if (!guard.frozen) {
            if (!s.promptHold && guard.paused) {
                guard.paused = false; // a prompt over the level had held it
                emit(Event::kGuardPaused, g, 0);
            }
            if (guard.state == Guard::kPatrol) {
                guardMovePath(g);
                guardMonitorLogic(g);
            } else if (guard.state == Guard::kChase && guard.chaseStepReady) {
                guardZhuiJiPath(g);
            } else if (guard.state == Guard::kReturn && guard.returnStepReady) {
                guardGotoBackPath(g);
            }
            if (s.freezeWindow && guard.action == Guard::kStand)
                freeze(g);
        }
        if (guard.cell == s.hero.cell && s.hero.action != kHeroDie) {
            blame(LossCause::Caught);
            emit(Event::kCaught, g);
            setHeroAction(kHeroDie, s.hero.direction);
            heroRunningOver();
        }
    }
}

void Play::guardWalkTowards(int g, int target, int action) {
    Guard& guard = s.guards[static_cast<std::size_t>(g)];
    const int f = directionBetween(guard.cell, target);
    if (!(guard.action == action && guard.direction == f) && f >= 0) {
        guard.direction = f;
        setGuardAction(g, action);
    }
}

void Play::guardPatrolStep(int g) {
    Guard& guard = s.guards[static_cast<std::size_t>(g)];
    const std::vector<int>& route = s.shape->routes[static_cast<std::size_t>(g)];
    const int n = static_cast<int>(route.size());
    if (guard.stage == Guard::kSetOff) {
        guard.stage = Guard::kUnderWay;
        start(Timer::kGuardPatrol, t.patrolStep, g);
        emit(Event::kGuardStep, g, guard.next, framesOf(t.patrolStep, t.frameSeconds));
        addMonitorGezi(g, true);
        return;
    }
    if (guard.stage != Guard::kChooseNext)
        return; // a move or a pause is under way
    guard.stage = Guard::kUnderWay;
    const int i = guard.patrolIndex;
    if (i == 0 || i == n - 1) {
        const bool atStart = i == 0;
        guard.forward = atStart;
        guard.backward = !atStart;
        setGuardAction(g, Guard::kStand);
        start(Timer::kGuardEndWait, t.guardWait, g, atStart ? 1 : 0);
        addMonitorGezi(g, false);
        return;
    }
    if (guard.forward) {
        guard.headingBack = false;
        guard.patrolIndex = i + 1;
    }
    if (guard.backward) {
        guard.headingBack = true;
        guard.patrolIndex = i - 1;
    }
    const int nextId = route[static_cast<std::size_t>(guard.patrolIndex)];
    if (!guardSetOffTo(g, nextId)) {
        setGuardAction(g, Guard::kStand);
        start(Timer::kGuardBlocked, t.guardWait, g);
    }
}

// The next patrol cell is chosen: a free floor cell starts the walk there; anything else leaves
// the guard where it is, and false.
bool Play::guardSetOffTo(int g, int nextId) {
    Guard& guard = s.guards[static_cast<std::size_t>(g)];
    guard.next = nextId;
    if (at(nextId).base != cell::kFloor)
        return false;
    guardWalkTowards(g, nextId, Guard::kWalk);
    guard.stage = Guard::kSetOff;
    return true;
}

void Play::guardTurnAtEnd(int g, bool atStart) {
    Guard& guard = s.guards[static_cast<std::size_t>(g)];
    const std::vector<int>& route = s.shape->routes[static_cast<std::size_t>(g)];
    const int n = static_cast<int>(route.size());
    guard.headingBack = !atStart;
    guard.patrolIndex += atStart ? 1 : -1;
    const int nextId = route[static_cast<std::size_t>(guard.patrolIndex)];
    const int f = directionBetween(guard.cell, nextId);
    if (!guardSetOffTo(g, nextId)) {
        // Blocked at once: it turns to look that way and waits at its end again.
        if (f >= 0) {
            guard.direction = f;
            emit(Event::kGuardTurned, g, f);
        }
        guard.patrolIndex = atStart ? 0 : n - 1;
        guard.stage = Guard::kChooseNext;
    }
}

void Play::guardBlockedTurn(int g) {
    Guard& guard = s.guards[static_cast<std::size_t>(g)];
    const std::vector<int>& route = s.shape->routes[static_cast<std::size_t>(g)];
    for (std::size_t p = 0; p < route.size(); ++p) {
        if (route[p] != guard.cell)
            continue;
        guard.patrolIndex = static_cast<int>(p);
        guard.forward = guard.headingBack;
        guard.backward = !guard.headingBack;
        guard.stage = Guard::kChooseNext;
        return;
    }
    // Off its route (after a chase it could not walk back): it takes no further patrol step.
}

void Play::guardPatrolArrived(int g) {
    Guard& guard = s.guards[static_cast<std::size_t>(g)];
    const std::vector<int>& route = s.shape->routes[static_cast<std::size_t>(g)];
    guard.cell = guard.next;
    emit(Event::kGuardArrived, g, guard.cell);
    for (bool first : {true, false})
        if (int side = sideCell(guard.cell, guard.direction, first); side >= 0)
            guard.sides.push_back(side);
    if (guard.cell == route.front())
        guard.patrolIndex = 0;
    else if (guard.cell == route.back())
        guard.patrolIndex = static_cast<int>(route.size()) - 1;
    guard.stage = Guard::kChooseNext;
    freezeIfWindow(g);
}

void Play::freezeIfWindow(int g) {
    if (s.freezeWindow && !s.guards[static_cast<std::size_t>(g)].frozen)
        freeze(g);
}

void Play::addMonitorGezi(int g, bool fromNextCell) {
    Guard& guard = s.guards[static_cast<std::size_t>(g)];
    guard.sight.clear();
    guard.sides.clear();
    // A guard sees straight ahead across empty floor and the hero; anything else blocks its view.
    int c = fromNextCell ? guard.next : guard.cell;
    while (c >= 0) {
        const int content = at(c).base;
        if (content != cell::kFloor && content != cell::kHero)
            break;
        guard.sight.push_back(c);
        c = neighbour(c, guard.direction);
    }
    if (!fromNextCell)
        for (bool first : {true, false})
            if (int side = sideCell(guard.cell, guard.direction, first); side >= 0)
                guard.sides.push_back(side);
}

int guardSideCell(const LevelState& s, int id, int direction, bool first) {
    int side = -1;
    if (direction == dir::kLeft || direction == dir::kRight)
        side = neighbourCell(*s.shape, id, first ? dir::kUp : dir::kDown);
    else if (direction == dir::kUp || direction == dir::kDown)
        side = neighbourCell(*s.shape, id, first ? dir::kLeft : dir::kRight);
    if (side < 0)
        return -1;
    const int content = s.cells[static_cast<std::size_t>(side)].base;
    return content == cell::kFloor || content == cell::kHero ? side : -1;
}

int Play::sideCell(int id, int direction, bool first) const {
    return guardSideCell(s, id, direction, first);
}

void Play::guardSpots(int g) {
    Guard& guard = s.guards[static_cast<std::size_t>(g)];
    // By index: what the loop does may change the lists.
    for (std::size_t k = 0; k < guard.sight.size(); ++k) {
        if (guard.sight[k] != s.hero.next)
            continue;
        guard.state = Guard::kChase;
        guard.chaseStepReady = true;
        // The trail starts with the straight line from the guard to where it saw the hero.
        int c = guard.cell;
        guard.trail.push_back(c);
        while (c != s.hero.next) {
            c = neighbour(c, guard.direction);
            if (c < 0)
                break;
            guard.trail.push_back(c);
        }
        cancelGuardTimers(g);
        emit(Event::kSpotted, g, s.hero.next);
    }
    for (std::size_t k = 0; k < guard.sides.size(); ++k) {
        if (guard.sides[k] != s.hero.next)
            continue;
        guard.state = Guard::kChase;
        guard.chaseStepReady = true;
        guard.trail.push_back(s.hero.next);
        cancelGuardTimers(g);
        emit(Event::kSpotted, g, s.hero.next);
    }
}

void Play::guardLeap(int g, int target, int f) {
    Guard& guard = s.guards[static_cast<std::size_t>(g)];
    if (!(guard.action == Guard::kLeap && guard.direction == f) && f >= 0) {
        guard.direction = f;
        setGuardAction(g, Guard::kLeap);
    }
    // The guard takes the hero's cell at once, so the catch fires as soon as the hero is there.
    guard.cell = target;
    start(Timer::kGuardLeap, t.leap, g);
    emit(Event::kGuardLeap, g, target, framesOf(t.leap, t.frameSeconds));
}

// One step along the trail, chasing or walking back, the guard turned towards the trail cell: a
// floor cell is walked to, the hero's cell leapt onto; anything else blocks the way and the guard
// stands and waits.
void Play::guardTrailStep(int g, const TrailPace& pace) {
    Guard& guard = s.guards[static_cast<std::size_t>(g)];
    guard.trailTarget = guard.trail[static_cast<std::size_t>(guard.trailIndex)];
    const int target = guard.trailTarget;
    const int f = directionBetween(guard.cell, target);
    const int content = at(target).base;
    if (content == cell::kFloor) {
        guardWalkTowards(g, target, pace.action);
        if (pace.passesOwnCell && target == guard.cell) {
            advanceChaseTrail(g);
            return;
        }
        start(pace.step, pace.seconds, g);
        emit(Event::kGuardStep, g, target, framesOf(pace.seconds, t.frameSeconds));
    } else if (content == cell::kHero) {
        guardLeap(g, target, f);
    } else {
        setGuardAction(g, Guard::kStand);
        start(pace.blocked, t.guardWait, g);
    }
}

// A chasing guard runs; where the way is blocked it waits, then walks its trail back.
void Play::guardZhuiJiPath(int g) {
    s.guards[static_cast<std::size_t>(g)].chaseStepReady = false;
    guardTrailStep(g, {Guard::kRun, Timer::kGuardChase, t.chaseStep, Timer::kGuardGiveUp, true});
}

void Play::guardChaseArrived(int g) {
    Guard& guard = s.guards[static_cast<std::size_t>(g)];
    guard.cell = guard.trailTarget;
    guard.next = guard.trailTarget;
    emit(Event::kGuardArrived, g, guard.cell);
    advanceChaseTrail(g);
    freezeIfWindow(g);
}

// On to the next cell of the trail; at its end the guard waits there until the trail grows.
void Play::advanceChaseTrail(int g) {
    Guard& guard = s.guards[static_cast<std::size_t>(g)];
    if (++guard.trailIndex == static_cast<int>(guard.trail.size())) {
        --guard.trailIndex;
        guard.waitingForTrail = true;
    } else {
        guard.chaseStepReady = true;
    }
}

void Play::guardEndReturn(int g) {
    Guard& guard = s.guards[static_cast<std::size_t>(g)];
    guard.trail.clear();
    guard.trailIndex = 0;
    guard.state = Guard::kPatrol;
    guard.stage = Guard::kChooseNext;
}

void Play::guardGotoBackPath(int g) {
    Guard& guard = s.guards[static_cast<std::size_t>(g)];
    if (guard.trailIndex < 0) {
        guardEndReturn(g);
        return;
    }
    guard.returnStepReady = false;
    // Back at the patrol's pace; where the way is blocked it waits and tries again.
    guardTrailStep(g, {Guard::kWalk, Timer::kGuardReturn, t.patrolStep, Timer::kGuardRetry, false});
}

void Play::guardReturnArrived(int g) {
    Guard& guard = s.guards[static_cast<std::size_t>(g)];
    guard.cell = guard.trailTarget;
    guard.next = guard.trailTarget;
    emit(Event::kGuardArrived, g, guard.cell);
    if (--guard.trailIndex != 0)
        guard.returnStepReady = true;
    else
        guardEndReturn(g);
    freezeIfWindow(g);
}

void Play::freeze(int g) {
    Guard& guard = s.guards[static_cast<std::size_t>(g)];
    guard.frozen = true;
    guard.savedState = guard.state;
    guard.state = Guard::kFrozen;
    guard.paused = true;
    emit(Event::kFrozen, g);
}

void Play::thaw(int g) {
    Guard& guard = s.guards[static_cast<std::size_t>(g)];
    guard.frozen = false;
    guard.paused = false;
    emit(Event::kThawed, g, guard.savedState == Guard::kChase ? 1 : 0);
    if (guard.savedState == Guard::kChase) {
        // A chase broken by the ice is given up: the guard walks its trail back.
        cancelGuardTimers(g);
        setGuardAction(g, Guard::kStand);
        if (guard.trailIndex > 0)
            --guard.trailIndex;
        guard.waitingForTrail = false;
        guard.state = Guard::kReturn;
        guard.returnStepReady = true;
    } else {
        guard.state = guard.savedState;
    }
}

} // namespace rules
