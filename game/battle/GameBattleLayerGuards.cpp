// Guards: the patrol back and forth along a fixed route with a pause at each end, what a guard
// sees, the chase along the hero's trail, the walk back, the catch, and the blizzard's freeze.
// No guard searches for a path: every cell it walks to comes from its route or its trail.
#include "game/battle/GameBattleLayer.h"

#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/battle/MapGuard.h"
#include "game/data/InfoVector.h"

namespace {

constexpr float kPatrolStepTime = 0.6f;
constexpr float kChaseStepTime = 0.5f;
constexpr float kLeapTime = 0.3f;

engine::Vec2 centreOf(const _GeziInfo* gezi) {
    return {static_cast<float>(gezi->posX), static_cast<float>(gezi->posY)};
}

engine::FiniteTimeAction* after(float seconds, std::function<void()> fn) {
    return engine::Sequence::create(
        {engine::DelayTime::create(seconds), engine::CallFunc::create(std::move(fn))});
}

} // namespace

void GameBattleLayer::updateGuards() {
    const bool promptUp = InfoVector::getInstance()->promptPauseOn;
    for (std::size_t i = 0; i < guards.size(); ++i) {
        MapGuard* guard = guards[i];
        if (!guard->isFrozen) {
            if (!promptUp && guard->getSkeleton()->getTimeScale() != 1.0f) {
                guard->resume(); // a prompt over the level had paused it
                guard->resumeAction();
            }
            if (guard->state == MapGuard::kPatrol) {
                guardMovePath(guard);
                guardMonitorLogic(guard);
            } else if (guard->state == MapGuard::kChase && guard->chaseStepReady) {
                guardZhuiJiPath(guard);
            } else if (guard->state == MapGuard::kReturn && guard->returnStepReady) {
                guardGotoBackPath(guard);
            }
            if (freezeWindow && guard->getActionID() == MapGuard::kStand)
                bingDongGuard(guard, iceEffects[i], true);
        }
        if (guard->getGeziID() == heroGeziID && heroAction != kHeroDie) {
            setHeroAction(kHeroDie, heroDirection); // caught
            heroRunningOver();
        }
    }
}

void GameBattleLayer::guardWalkTowards(MapGuard* guard, int target, int action) {
    const int f = getPathDirection(guard->getGeziID(), target);
    if (!(guard->getActionID() == action && guard->getDirection() == f) && f >= 0) {
        guard->setDirection(f);
        guard->setAction(action);
    }
}

void GameBattleLayer::guardMovePath(MapGuard* guard) {
    const std::vector<int>& route = guard->getPathVector();
    const int n = static_cast<int>(route.size());
    if (guard->getStage() == MapGuard::kSetOff) {
        guard->setStage(MapGuard::kUnderWay);
        _GeziInfo* next = cells[static_cast<std::size_t>(guard->getNextGeziID())];
        guard->runAction(engine::Sequence::create(
            {engine::MoveTo::create(kPatrolStepTime, centreOf(next)),
             engine::CallFunc::create([this, guard] { guardPatrolArrived(guard); })}));
        addMonitorGezi(guard, kFromNextCell);
        return;
    }
    if (guard->getStage() != MapGuard::kChooseNext)
        return; // a move or a pause is under way
    guard->setStage(MapGuard::kUnderWay);
    const int i = guard->patrolIndex;
    if (i == 0 || i == n - 1) {
        const bool atStart = i == 0;
        guard->forward = atStart;
        guard->backward = !atStart;
        guard->setAction(MapGuard::kStand);
        // Two small callbacks rather than one that captures the flag too: a callback of two
        // pointers is kept inside the action, a bigger one costs an allocation at every turn.
        guard->runAction(atStart ? after(guardWaitTime, [this, guard] { guardTurnAtEnd(guard, true); })
                                 : after(guardWaitTime, [this, guard] { guardTurnAtEnd(guard, false); }));
        addMonitorGezi(guard, kFromOwnCell);
        return;
    }
    if (guard->forward) {
        guard->headingBack = false;
        guard->patrolIndex = i + 1;
    }
    if (guard->backward) {
        guard->headingBack = true;
        guard->patrolIndex = i - 1;
    }
    const int nextId = route[static_cast<std::size_t>(guard->patrolIndex)];
    const int f = getPathDirection(guard->getGeziID(), nextId);
    if (!guardSetOffTo(guard, nextId)) {
        if (f == dir::kDown)
            guard->setLocalZOrder(cells[static_cast<std::size_t>(nextId)]->zOrder + 1);
        guard->setAction(MapGuard::kStand);
        guard->runAction(after(guardWaitTime, [this, guard] { guardBlockedTurn(guard); }));
    }
}

// The next patrol cell is chosen: a free floor cell starts the walk there (a guard going down is
// drawn in front of that row); anything else leaves the guard where it is, and false.
bool GameBattleLayer::guardSetOffTo(MapGuard* guard, int nextId) {
    guard->setNextGeziID(nextId);
    _GeziInfo* next = cells[static_cast<std::size_t>(nextId)];
    if (next->mapItemID != cell::kFloor)
        return false;
    guardWalkTowards(guard, nextId, MapGuard::kWalk);
    if (getPathDirection(guard->getGeziID(), nextId) == dir::kDown)
        guard->setLocalZOrder(next->zOrder + 1);
    guard->setStage(MapGuard::kSetOff);
    return true;
}

void GameBattleLayer::guardTurnAtEnd(MapGuard* guard, bool atStart) {
    const std::vector<int>& route = guard->getPathVector();
    const int n = static_cast<int>(route.size());
    guard->headingBack = !atStart;
    guard->patrolIndex += atStart ? 1 : -1;
    const int nextId = route[static_cast<std::size_t>(guard->patrolIndex)];
    const int f = getPathDirection(guard->getGeziID(), nextId);
    if (!guardSetOffTo(guard, nextId)) {
        // Blocked at once: it turns to look that way and waits at its end again.
        if (f >= 0)
            guard->setDirection(f);
        guard->patrolIndex = atStart ? 0 : n - 1;
        guard->setStage(MapGuard::kChooseNext);
    }
}

void GameBattleLayer::guardBlockedTurn(MapGuard* guard) {
    const std::vector<int>& route = guard->getPathVector();
    for (std::size_t p = 0; p < route.size(); ++p) {
        if (route[p] != guard->getGeziID())
            continue;
        guard->patrolIndex = static_cast<int>(p);
        guard->forward = guard->headingBack;
        guard->backward = !guard->headingBack;
        guard->setStage(MapGuard::kChooseNext);
        return;
    }
    // Off its route (after a chase it could not walk back): it takes no further patrol step.
}

void GameBattleLayer::guardPatrolArrived(MapGuard* guard) {
    const std::vector<int>& route = guard->getPathVector();
    guard->setGeziID(guard->getNextGeziID());
    _GeziInfo* here = cells[static_cast<std::size_t>(guard->getGeziID())];
    guard->setLocalZOrder(here->zOrder + 1);
    for (bool first : {true, false})
        if (int side = getGuardLRGeziID(here->geziID, guard->getDirection(), first); side >= 0)
            guard->sideCells.push_back(side);
    if (here->geziID == route.front())
        guard->patrolIndex = 0;
    else if (here->geziID == route.back())
        guard->patrolIndex = static_cast<int>(route.size()) - 1;
    guard->setStage(MapGuard::kChooseNext);
    freezeIfWindow(guard);
}

void GameBattleLayer::freezeIfWindow(MapGuard* guard) {
    if (!freezeWindow || guard->isFrozen)
        return;
    for (std::size_t i = 0; i < guards.size(); ++i)
        if (guards[i] == guard)
            bingDongGuard(guard, iceEffects[i], true);
}

void GameBattleLayer::addMonitorGezi(MapGuard* guard, int mode) {
    guard->sightCells.clear();
    guard->sideCells.clear();
    // A guard sees straight ahead across empty floor and the hero; anything else blocks its view.
    int s = mode == kFromNextCell ? guard->getNextGeziID() : guard->getGeziID();
    while (s >= 0) {
        const int content = cells[static_cast<std::size_t>(s)]->mapItemID;
        if (content != cell::kFloor && content != cell::kHero)
            break;
        guard->sightCells.push_back(s);
        s = getItemNextGeziID(s, guard->getDirection());
    }
    if (mode == kFromOwnCell)
        for (bool first : {true, false})
            if (int side = getGuardLRGeziID(guard->getGeziID(), guard->getDirection(), first); side >= 0)
                guard->sideCells.push_back(side);
}

int GameBattleLayer::getGuardLRGeziID(int geziID, int direction, bool first) const {
    int side = -1;
    if (direction == dir::kLeft || direction == dir::kRight)
        side = getItemNextGeziID(geziID, first ? dir::kUp : dir::kDown);
    else if (direction == dir::kUp || direction == dir::kDown)
        side = getItemNextGeziID(geziID, first ? dir::kLeft : dir::kRight);
    if (side < 0)
        return -1;
    const int content = cells[static_cast<std::size_t>(side)]->mapItemID;
    return content == cell::kFloor || content == cell::kHero ? side : -1;
}

void GameBattleLayer::guardMonitorLogic(MapGuard* guard) {
    // By index: what the loop does may change the lists, so nothing holds on to their memory.
    for (std::size_t k = 0; k < guard->sightCells.size(); ++k) {
        if (guard->sightCells[k] != heroNextGeziID)
            continue;
        engine::log(" fa xian hero !!!!! ");
        guard->state = MapGuard::kChase;
        guard->chaseStepReady = true;
        // The trail starts with the straight line from the guard to where it saw the hero.
        int at = guard->getGeziID();
        guard->trail.push_back(at);
        while (at != heroNextGeziID) {
            at = getItemNextGeziID(at, guard->getDirection());
            if (at < 0)
                break;
            guard->trail.push_back(at);
        }
        guard->stopAllActions();
    }
    for (std::size_t k = 0; k < guard->sideCells.size(); ++k) {
        if (guard->sideCells[k] != heroNextGeziID)
            continue;
        engine::log(" fa xian hero !!!!! ");
        guard->state = MapGuard::kChase;
        guard->chaseStepReady = true;
        guard->trail.push_back(heroNextGeziID);
        guard->stopAllActions();
    }
}

void GameBattleLayer::guardLeap(MapGuard* guard, _GeziInfo* target, int f) {
    if (!(guard->getActionID() == MapGuard::kLeap && guard->getDirection() == f) && f >= 0) {
        guard->setDirection(f);
        guard->setAction(MapGuard::kLeap);
        if (f == dir::kDown)
            guard->setLocalZOrder(target->zOrder + 1);
    }
    // The guard takes the hero's cell at once, so the catch fires as soon as the hero is there.
    guard->setGeziID(target->geziID);
    const int z = target->zOrder + 1;
    guard->runAction(
        engine::Sequence::create({engine::MoveTo::create(kLeapTime, centreOf(target)),
                                  engine::CallFunc::create([guard, z] { guard->setLocalZOrder(z); })}));
}

// A chase or return step turns the guard towards the trail cell (a guard going down is drawn in
// front of the row of its next cell)...
void GameBattleLayer::guardFaceTrailCell(MapGuard* guard, _GeziInfo* target, int action) {
    const int f = getPathDirection(guard->getGeziID(), target->geziID);
    guardWalkTowards(guard, target->geziID, action);
    if (f == dir::kDown)
        guard->setLocalZOrder(cells[static_cast<std::size_t>(guard->getNextGeziID())]->zOrder + 1);
}

// ...then moves it there in `stepTime` and calls `arrived`.
void GameBattleLayer::guardStepAlongTrail(MapGuard* guard, _GeziInfo* target, int action, float stepTime,
                                          std::function<void()> arrived) {
    guardFaceTrailCell(guard, target, action);
    guard->runAction(engine::Sequence::create(
        {engine::MoveTo::create(stepTime, centreOf(target)), engine::CallFunc::create(std::move(arrived))}));
}

void GameBattleLayer::guardZhuiJiPath(MapGuard* guard) {
    guard->chaseStepReady = false;
    guard->trailTarget = guard->trail[static_cast<std::size_t>(guard->trailIndex)];
    _GeziInfo* target = cells[static_cast<std::size_t>(guard->trailTarget)];
    const int f = getPathDirection(guard->getGeziID(), target->geziID);
    if (target->mapItemID == cell::kFloor) {
        if (target->geziID == guard->getGeziID()) {
            guardFaceTrailCell(guard, target, MapGuard::kRun);
            advanceChaseTrail(guard);
            return;
        }
        guardStepAlongTrail(guard, target, MapGuard::kRun, kChaseStepTime,
                            [this, guard] { guardChaseArrived(guard); });
    } else if (target->mapItemID == cell::kHero) {
        guardLeap(guard, target, f);
    } else {
        // The way is blocked: it waits, then walks its trail back.
        guard->setAction(MapGuard::kStand);
        guard->runAction(after(guardWaitTime, [guard] {
            guard->state = MapGuard::kReturn;
            guard->returnStepReady = true;
            --guard->trailIndex;
        }));
    }
}

void GameBattleLayer::guardChaseArrived(MapGuard* guard) {
    guard->setGeziID(guard->trailTarget);
    guard->setNextGeziID(guard->trailTarget);
    guard->setLocalZOrder(cells[static_cast<std::size_t>(guard->trailTarget)]->zOrder + 1);
    advanceChaseTrail(guard);
    freezeIfWindow(guard);
}

// On to the next cell of the trail; at its end the guard waits there until the trail grows.
void GameBattleLayer::advanceChaseTrail(MapGuard* guard) {
    if (++guard->trailIndex == static_cast<int>(guard->trail.size())) {
        --guard->trailIndex;
        guard->waitingForTrail = true;
    } else {
        guard->chaseStepReady = true;
    }
}

void GameBattleLayer::guardEndReturn(MapGuard* guard) {
    guard->trail.clear();
    guard->trailIndex = 0;
    guard->state = MapGuard::kPatrol;
    guard->setStage(MapGuard::kChooseNext);
}

void GameBattleLayer::guardGotoBackPath(MapGuard* guard) {
    if (guard->trailIndex < 0) {
        guardEndReturn(guard);
        return;
    }
    guard->returnStepReady = false;
    guard->trailTarget = guard->trail[static_cast<std::size_t>(guard->trailIndex)];
    _GeziInfo* target = cells[static_cast<std::size_t>(guard->trailTarget)];
    const int f = getPathDirection(guard->getGeziID(), target->geziID);
    if (target->mapItemID == cell::kFloor) {
        guardStepAlongTrail(guard, target, MapGuard::kWalk, kPatrolStepTime,
                            [this, guard] { guardReturnArrived(guard); });
    } else if (target->mapItemID == cell::kHero) {
        guardLeap(guard, target, f);
    } else {
        guard->setAction(MapGuard::kStand);
        guard->runAction(after(guardWaitTime, [guard] {
            guard->state = MapGuard::kReturn;
            guard->returnStepReady = true; // it tries the same cell again
        }));
    }
}

void GameBattleLayer::guardReturnArrived(MapGuard* guard) {
    guard->setGeziID(guard->trailTarget);
    guard->setNextGeziID(guard->trailTarget);
    guard->setLocalZOrder(cells[static_cast<std::size_t>(guard->trailTarget)]->zOrder + 1);
    if (--guard->trailIndex != 0)
        guard->returnStepReady = true;
    else
        guardEndReturn(guard);
    freezeIfWindow(guard);
}

void GameBattleLayer::bingDongGuard(MapGuard* guard, engine::SkeletonAnimation* effect, bool freeze) {
    if (freeze) {
        guard->isFrozen = true;
        guard->savedState = guard->state;
        guard->state = MapGuard::kFrozen;
        guard->pause();
        guard->pauseAction();
        effect->setLocalZOrder(guard->getLocalZOrder());
        effect->setPosition(guard->getPositionX(), guard->getPositionY() - 35);
        effect->setAnimation(0, "animation", false);
        effect->setVisible(true);
        return;
    }
    guard->isFrozen = false;
    guard->resume();
    guard->resumeAction();
    effect->setVisible(false);
    if (guard->savedState == MapGuard::kChase) {
        // A chase broken by the ice is given up: the guard walks its trail back.
        guard->stopAllActions();
        guard->setAction(MapGuard::kStand);
        if (guard->trailIndex > 0)
            --guard->trailIndex;
        guard->waitingForTrail = false;
        guard->state = MapGuard::kReturn;
        guard->returnStepReady = true;
    } else {
        guard->state = guard->savedState;
    }
}
