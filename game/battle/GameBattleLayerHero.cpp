// The hero: its figure and animations, the path the finger draws from cell to cell, the walk
// along it one step per frame poll, and the end of a move.
#include "game/battle/GameBattleLayer.h"

#include "engine/action/Actions.h"
#include "engine/runtime/Touch.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/battle/MapGuard.h"
#include "game/battle/MapItem.h"
#include "game/battle/RulesShadow.h"
#include "game/data/InfoVector.h"
#include "game/data/RoleSkeletons.h"

#include <string>

namespace {

engine::Vec2 centreOf(const _GeziInfo* gezi) {
    return {static_cast<float>(gezi->posX), static_cast<float>(gezi->posY)};
}

} // namespace

void GameBattleLayer::initHero() {
    canDraw = true;
    isDragging = pathDirty = stepPending = hasPickup = false;
    pathIndex = 0;
    playerInfo = InfoVector::getInstance()->getPlayerInfo();
    int role = playerInfo ? playerInfo->roleId : 0;
    if (role < 0 || role >= static_cast<int>(kRoleSkeletons.size())) {
        engine::log("GameBattleLayer: role %d has no figure; the level uses role 0", role);
        role = 0;
    }
    const std::string name = kRoleSkeletons[role];
    heroSkeleton = engine::SkeletonAnimation::createWithJsonFile("spine/" + name + "/skeleton.json",
                                                                 "spine/" + name + "/" + name + ".atlas");
    heroSkeleton->setAnimationListener(
        [this](engine::SkeletonAnimation* s, const engine::SkeletonEvent& e) { hero_StateEvent(s, e); });
    setHeroAction(kHeroStand, dir::kDown);
    addChild(heroSkeleton);
}

void GameBattleLayer::setHeroAction(int action, int direction) {
    // By HeroAction, from kHeroBlownUp to kHeroStand.
    static const char* const kNames[] = {"baozha", "die", "jump", "running", "sokoban", "standby"};
    static const bool kLoops[] = {false, false, false, true, false, true};
    bool playing = false;
    if (action >= kHeroBlownUp && action <= kHeroStand) {
        // Side views face left; facing right mirrors the left view.
        const int shown = direction == dir::kRight ? dir::kLeft : direction;
        playing = heroSkeleton->setAnimation(0, kNames[action] + std::to_string(shown), kLoops[action]);
        heroSkeleton->setScaleX(direction == dir::kRight ? -1.0f : 1.0f);
    } else if (action == kHeroSpin) {
        playing = heroSkeleton->setAnimation(0, "zhuan", false);
    }
    // A blown-up, caught or spun hero loses when its animation ends; with no animation to play
    // (a figure that failed to load) there is nothing to wait for, and the loss comes at once.
    if (!playing && (action == kHeroBlownUp || action == kHeroDie || action == kHeroSpin))
        isLose = true;
    heroAction = action;
    heroDirection = direction;
}

bool GameBattleLayer::onTouchBegan(engine::Touch* touch, engine::Event*) {
    // Once a win or a loss has been reported the play is over: no new path.
    if (!canDraw || !levelFault.empty() || heroIsLosing() || resultReported())
        return true;
    const engine::Vec2 p = touch->getLocation();
    touchRect = engine::Rect(p.x, p.y, 2, 2);
    _GeziInfo* heroCell = cells[static_cast<std::size_t>(heroGeziID)];
    if (rectsTouch(touchRect, heroCell->rect)) {
        isDragging = true;
        lastPathGeziID = touchedGeziID = heroGeziID;
        addTouchPath(heroCell);
        if (shadow)
            shadow->pressed();
    }
    return true;
}

// A hero that is blown up, caught or spun has lost: the move that ended with it frees the finger,
// but a new path would walk a dead hero on to a win after the loss.
bool GameBattleLayer::heroIsLosing() const {
    return heroAction == kHeroBlownUp || heroAction == kHeroDie || heroAction == kHeroSpin;
}

void GameBattleLayer::addTouchPath(_GeziInfo* gezi) {
    touchCandidates.clear();
    for (int d : {dir::kUp, dir::kDown, dir::kLeft, dir::kRight}) {
        int next = getItemNextGeziID(gezi->geziID, d);
        if (next >= 0)
            touchCandidates.push_back(next);
    }
}

void GameBattleLayer::onTouchMoved(engine::Touch* touch, engine::Event*) {
    if (guideAwaiting || !isDragging || !canDraw)
        return;
    const engine::Vec2 p = touch->getLocation();
    // The candidate list is replaced when the path grows; the walk goes on by position in the new
    // list, as a finger sweeping fast may cross several cells in one event.
    for (std::size_t i = 0; i < touchCandidates.size(); ++i) {
        _GeziInfo* b = cells[static_cast<std::size_t>(touchCandidates[i])];
        if (cell::neverOnPath(b->mapItemID))
            continue;
        touchRect = engine::Rect(p.x, p.y, 2, 2);
        if (!rectsTouch(touchRect, b->rect))
            continue;
        touchedGeziID = b->geziID;
        if (b->geziID == lastPathGeziID)
            continue;
        auto* step = new _PathInfo{b->geziID, getPathDirection(lastPathGeziID, b->geziID)};
        if (!pathInfos.empty() && pathInfos.back()->direction == dir::opposite(step->direction)) {
            delete step; // the finger went back: the last step is undone
            delete pathInfos.back();
            pathInfos.pop_back();
        } else {
            pathInfos.push_back(step);
        }
        lastPathGeziID = b->geziID;
        pathDirty = true;
        addTouchPath(b);
        if (shadow)
            shadow->draggedInto(b->geziID);
    }
}

void GameBattleLayer::onTouchEnded(engine::Touch*, engine::Event*) {
    if (canDraw && levelFault.empty()) {
        isDragging = false;
        const bool commits = !pathInfos.empty() && !resultReported();
        if (shadow)
            shadow->released(commits);
        if (commits) {
            std::vector<_GeziInfo*> snapshot;
            snapshot.reserve(cells.size());
            for (const _GeziInfo* gezi : cells)
                snapshot.push_back(new _GeziInfo(*gezi));
            snapshots.push_back(std::move(snapshot));
            directionHistory.push_back(heroDirection);
            stepPending = true;
            canDraw = false;
            ++usedSteps;
            setStarNum(usedSteps);
            updateUIInfo();
        }
    }
    // The tutorial's hook: a touch that ends in the level ends a waiting step or lets it go on.
    guideTouchEnded();
}

void GameBattleLayer::drawPath() {
    if (!pathDirty)
        return;
    pathDirty = false;
    pathLayer->removeAllChildren();
    for (std::size_t i = 0; i < pathInfos.size(); ++i) {
        const _PathInfo* step = pathInfos[i];
        const engine::Vec2 at = centreOf(cells[static_cast<std::size_t>(step->geziID)]);
        const bool last = i + 1 == pathInfos.size();
        if (engine::Sprite* mark =
                engine::Sprite::createWithSpriteFrameName(last ? "path2.png" : "path0.png")) {
            if (last) {
                static const float kArrowTurn[] = {-90, 90, 180, 0};
                mark->setRotation(kArrowTurn[step->direction]);
            }
            mark->setPosition(at);
            pathLayer->addChild(mark);
        }
        // The connector lies along its x axis and reaches back from the centre to the previous cell.
        if (engine::Sprite* link = engine::Sprite::createWithSpriteFrameName("path1.png")) {
            const bool vertical = step->direction == dir::kUp || step->direction == dir::kDown;
            const bool fromStart = step->direction == dir::kUp || step->direction == dir::kLeft;
            if (vertical)
                link->setRotation(90);
            link->setAnchorPoint({fromStart ? 0.0f : 1.0f, 0.5f});
            link->setPosition(at);
            pathLayer->addChild(link);
        }
    }
}

bool GameBattleLayer::guardHolds(int geziID) const {
    for (const MapGuard* guard : guards)
        if (guard->getGeziID() == geziID || guard->getNextGeziID() == geziID)
            return true;
    return false;
}

void GameBattleLayer::heroMovePath() {
    stepPending = false;
    heroNextGeziID = pathInfos[static_cast<std::size_t>(pathIndex)]->geziID;
    nextGezi = cells[static_cast<std::size_t>(heroNextGeziID)];
    const int content = nextGezi->mapItemID;
    bool walked = true;
    if (content != cell::kFloor && content != cell::kHero && content != cell::kGuardStart) {
        heroMoveMapItemLogic();
    } else {
        for (const MapGuard* guard : guards) {
            const int guardTarget =
                guard->state == MapGuard::kChase ? guard->trailTarget : guard->getNextGeziID();
            if (guardTarget == heroNextGeziID) {
                // A guard is about to enter the cell: the hero stops in front of it.
                setHeroAction(kHeroStand, heroDirection);
                heroRunningOver();
                heroNextGeziID = heroGeziID;
                walked = false;
                break;
            }
        }
        if (walked) {
            heroMoveReady(kWalkStep);
            heroChangeGeziID();
            heroSkeleton->runAction(
                engine::Sequence::create({engine::MoveTo::create(walkTime, centreOf(nextGezi)),
                                          engine::CallFunc::create([this] { walkArrived(); })}));
        }
    }
    if (!walked)
        return;
    for (MapGuard* guard : guards) {
        if (guard->state != MapGuard::kChase || guard->isFrozen)
            continue;
        guard->trail.push_back(heroNextGeziID);
        if (guard->waitingForTrail) {
            // It stood at the end of its trail; the trail has grown, so the chase goes on.
            guard->waitingForTrail = false;
            ++guard->trailIndex;
            guard->chaseStepReady = true;
        }
    }
}

void GameBattleLayer::heroMoveReady(int mode) {
    const int d = pathInfos[static_cast<std::size_t>(pathIndex)]->direction;
    if (mode == kPushStep)
        setHeroAction(kHeroPush, d);
    else if (heroAction != kHeroRun || heroDirection != d)
        setHeroAction(kHeroRun, d);
    if (d == dir::kDown)
        heroSkeleton->setLocalZOrder(nextGezi->zOrder + 1);
}

void GameBattleLayer::heroChangeGeziID() {
    _GeziInfo* next = nextGezi;
    _GeziInfo* current = cells[static_cast<std::size_t>(heroGeziID)];
    if (next->mapItemID == cell::kFloor) {
        next->mapItemID = cell::kHero;
        next->upperItemID = cell::kNothingOnTop;
    } else {
        next->upperItemID = cell::kHero;
    }
    if (current->mapItemID == cell::kHero)
        current->mapItemID = cell::kFloor;
    current->upperItemID = cell::kNothingOnTop;
}

void GameBattleLayer::walkArrived() {
    _GeziInfo* arrival = cells[static_cast<std::size_t>(heroNextGeziID)];
    heroSkeleton->setLocalZOrder(arrival->zOrder + 1);
    heroGeziID = heroNextGeziID;
    ++pathIndex;
    // The end of the move is judged before the effect of what the hero stands on.
    if (pathIndex == static_cast<int>(pathInfos.size())) {
        setHeroAction(kHeroStand, pathInfos.back()->direction);
        heroRunningOver();
    }
    if (!pathInfos.empty())
        stepPending = true;
    if (arrival->upperItemID == cell::kHero)
        heroGeziIDFLogic();
}

void GameBattleLayer::heroGeziIDFLogic() {
    _GeziInfo* here = cells[static_cast<std::size_t>(heroGeziID)];
    const int objectTag = itemTagBase + here->geziID;
    switch (here->mapItemID) {
    case cell::kPickup:
        if (pickup)
            pickup->setVisible(false);
        hasPickup = true;
        here->mapItemID = cell::kHero;
        here->upperItemID = cell::kNothingOnTop;
        setHeroAction(kHeroStand, heroDirection);
        heroRunningOver();
        break;
    case cell::kCage:
        if (engine::Node* cage = getMapItemByTag(objectTag)) {
            cageEffect->setPosition(cage->getPosition());
            cage->setVisible(false);
        }
        cageEffect->setAnimation(0, "action1", false);
        cageEffect->setVisible(true);
        --cagesLeft;
        here->mapItemID = cell::kHero;
        here->upperItemID = cell::kNothingOnTop;
        setHeroAction(kHeroStand, heroDirection);
        heroRunningOver();
        break;
    case cell::kFireTrap:
        setHeroAction(kHeroBlownUp, heroDirection);
        heroRunningOver();
        break;
    case cell::kBomb:
        if (engine::Node* bomb = getMapItemByTag(objectTag)) {
            explosionEffect->setPosition(bomb->getPosition());
            bomb->setVisible(false);
        }
        explosionEffect->setAnimation(0, "action1", false);
        explosionEffect->setVisible(true);
        setHeroAction(kHeroBlownUp, heroDirection);
        heroRunningOver();
        break;
    case cell::kSpinTrap:
        setHeroAction(kHeroSpin, dir::kUp);
        heroRunningOver();
        break;
    case cell::kPressurePlate:
        setHeroAction(kHeroStand, heroDirection);
        heroRunningOver();
        break;
    default:
        break; // nothing happens; the walk goes on
    }
}

void GameBattleLayer::heroNotMove() {
    pushTargetGeziID = -1;
    const int d = pathInfos[static_cast<std::size_t>(pathIndex)]->direction;
    setHeroAction(kHeroPush, d);
    // The hero strains against the obstacle for a moment, then the move ends where it stands.
    heroSkeleton->runAction(
        engine::Sequence::create({engine::DelayTime::create(0.5f), engine::CallFunc::create([this, d] {
                                      setHeroAction(kHeroStand, d);
                                      heroRunningOver();
                                  })}));
}

void GameBattleLayer::deletePath() {
    for (_PathInfo* step : pathInfos)
        delete step;
    pathInfos.clear();
}

void GameBattleLayer::heroRunningOver() {
    pathIndex = 0;
    stepPending = false;
    pathDirty = true;
    deletePath();
    if (canDraw)
        return;
    canDraw = true;
    setUndoButtonEnabled(true);
    if (guardCount > 0) {
        if (freezeMovesLeft > 0)
            --freezeMovesLeft;
        if (freezeMovesLeft == 0)
            for (std::size_t i = 0; i < guards.size(); ++i)
                if (guards[i]->state == MapGuard::kFrozen)
                    bingDongGuard(guards[i], iceEffects[i], false);
    }
    judgeMoveEnd();
}
