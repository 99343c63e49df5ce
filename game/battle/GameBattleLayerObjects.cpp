// What happens when the hero's step leads into a cell that is not empty floor: refusal, walking
// onto the object, the switch, pushes (the heavy box needs the pick-up, the ice box slides on),
// and the objects that change by themselves every frame (spikes, pressure plates). Also how the
// undo puts the objects back from a grid snapshot.
#include "game/battle/GameBattleLayer.h"

#include "engine/action/Actions.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/battle/MapGuard.h"
#include "game/battle/MapItem.h"
#include "game/data/InfoVector.h"
#include "game/data/LevelTables.h"

namespace {

constexpr int kSpikesUpFrames = 180;
constexpr int kSpikesDownFrames = 300;

engine::Vec2 centreOf(const _GeziInfo* gezi) {
    return {static_cast<float>(gezi->posX), static_cast<float>(gezi->posY)};
}

// What a step into a cell of this kind does (a TouchType). A kind the table lacks blocks (the
// content check has already named it).
int touchTypeOf(int kind) {
    const _MapItemInfo* info = InfoVector::getInstance()->getMapItemInfoById(kind);
    return info ? info->touchType : kTouchBlocks;
}

bool iceSlidesOver(const _GeziInfo* gezi) {
    const KindTraits& k = kindTraits(gezi->mapItemID);
    return gezi->upperItemID == cell::kNothingOnTop &&
           (gezi->mapItemID == cell::kFloor || k.takesPushedBox || k.slidingFloor);
}

} // namespace

void GameBattleLayer::heroMoveMapItemLogic() {
    const int kind = nextGezi->mapItemID;
    const int touchType = touchTypeOf(kind);
    const bool somethingOnTop = nextGezi->upperItemID != cell::kNothingOnTop;
    if (touchType == kTouchBlocks) {
        heroNotMove();
    } else if (touchType == kTouchPushed) {
        heroMoveXiangZiMoveLogic();
    } else if (touchType == kTouchOwnRule && somethingOnTop) {
        // The box on a trap is pushed on; raised spikes, or a box resting on some other object,
        // stop the hero.
        if (takesPushedBoxNow(kind))
            heroMoveXiangZiMoveLogic();
        else
            heroNotMove();
    } else if (touchType == kTouchOwnRule) {
        if (kind == cell::kSwitch) {
            if (heroAction != kHeroStand)
                setHeroAction(kHeroStand, pathInfos.back()->direction);
            heroRunningOver();
            heroNextGeziID = heroGeziID;
            if (switchItem && switchItem->getActionID() != MapItem::kSwitchOn)
                switchItem->setAction(
                    cell::kSwitch, MapItem::kSwitchOn,
                    getItemDirection(cells[static_cast<std::size_t>(switchItem->getGeziID())]));
            if (door && door->getActionID() != MapItem::kDoorOpening) {
                _GeziInfo* doorCell = cells[static_cast<std::size_t>(door->getGeziID())];
                door->setAction(cell::kClosedDoor, MapItem::kDoorOpening, getItemDirection(doorCell));
                doorCell->mapItemID = cell::kExitDoor;
            }
        } else {
            heroGoItemLogic();
        }
    } else {
        heroNotMove(); // a touch type the rules do not know
    }
}

bool GameBattleLayer::takesPushedBoxNow(int kind) const {
    return kindTraits(kind).takesPushedBox && (kind != cell::kSpikes || spikeState == kSpikesDown);
}

void GameBattleLayer::heroGoItemLogic() {
    heroMoveReady(kWalkStep);
    heroChangeGeziID();
    heroSkeleton->runAction(engine::Sequence::create({engine::MoveTo::create(walkTime, centreOf(nextGezi)),
                                                      engine::CallFunc::create([this] { walkArrived(); })}));
}

void GameBattleLayer::heroMoveXiangZiMoveLogic() {
    const int d = pathInfos[static_cast<std::size_t>(pathIndex)]->direction;
    pushTargetGeziID = getItemNextGeziID(heroNextGeziID, d);
    if (pushTargetGeziID == -1) {
        // The box stands at the edge of the grid.
        if (heroAction != kHeroStand)
            setHeroAction(kHeroStand, heroDirection);
        heroRunningOver();
        heroNextGeziID = heroGeziID;
        return;
    }
    pushTargetGezi = cells[static_cast<std::size_t>(pushTargetGeziID)];
    const _GeziInfo* t = pushTargetGezi;
    const bool free = t->upperItemID == cell::kNothingOnTop;
    // Objects, walls and the sliding floors take no pushed box.
    const bool push = t->mapItemID == cell::kFloor ? !guardHolds(pushTargetGeziID)
                                                   : free && takesPushedBoxNow(t->mapItemID);
    if (push)
        heroPushRun();
    else
        heroNotMove();
}

void GameBattleLayer::heroPushRun() {
    const int d = pathInfos[static_cast<std::size_t>(pathIndex)]->direction;
    auto* box = dynamic_cast<MapItem*>(getMapItemByTag(heroNextGeziID));
    if (!box || (box->getItemID() == cell::kHeavyBox && !hasPickup)) {
        heroNotMove();
        return;
    }
    const int target = pushTargetGeziID;
    if (d == dir::kDown)
        box->setLocalZOrder(pushTargetGezi->zOrder);
    heroMoveReady(kPushStep);
    const float duration = box->getItemID() == cell::kIceBox ? slideTime : pushTime;
    heroSkeleton->runAction(
        engine::Sequence::create({engine::MoveTo::create(duration, centreOf(nextGezi)),
                                  engine::CallFunc::create([this] { pushArrivedHero(); })}));
    box->runAction(engine::Sequence::create(
        {engine::MoveTo::create(duration, centreOf(pushTargetGezi)),
         engine::CallFunc::create([this, box, target, d] { pushArrivedBox(box, target, d); })}));
    itemChangeGeziID();
    heroChangeGeziID();
}

// Moves whatever is moved from `from` to `to` in the grid: the top content if there is one, else
// the base content.
static void transferContent(_GeziInfo* from, _GeziInfo* to) {
    const bool topMoves = from->upperItemID != cell::kNothingOnTop;
    const int moved = topMoves ? from->upperItemID : from->mapItemID;
    if (to->mapItemID == cell::kFloor) {
        to->mapItemID = moved;
        to->upperItemID = cell::kNothingOnTop;
    } else {
        to->upperItemID = moved;
    }
    if (!topMoves)
        from->mapItemID = cell::kFloor;
    from->upperItemID = cell::kNothingOnTop;
}

void GameBattleLayer::itemChangeGeziID() {
    if (pushTargetGeziID == -1)
        return;
    _GeziInfo* from = nextGezi;
    _GeziInfo* to = cells[static_cast<std::size_t>(pushTargetGeziID)];
    if (engine::Node* box = getMapItemByTag(heroNextGeziID)) {
        box->setTag(to->geziID);
        if (heroDirection == dir::kDown)
            box->setLocalZOrder(to->zOrder);
    }
    transferContent(from, to);
}

void GameBattleLayer::pushArrivedHero() {
    setHeroAction(kHeroStand, heroDirection);
    heroSkeleton->setLocalZOrder(nextGezi->zOrder + 1);
    heroGeziID = heroNextGeziID;
    if (nextGezi->upperItemID == cell::kHero)
        heroGeziIDFLogic();
    heroRunningOver(); // a push always ends the move
}

void GameBattleLayer::pushArrivedBox(MapItem* box, int target, int direction) {
    _GeziInfo* t = cells[static_cast<std::size_t>(target)];
    box->setLocalZOrder(t->zOrder);
    box->setGeziID(target);
    if (box->getItemID() == cell::kIceBox) {
        if (t->upperItemID != cell::kNothingOnTop)
            xiangziGeziIDFLogic(box);
        if (box->isVisible()) {
            // The ice slides on the way it was pushed, even if the hero has turned since (a spin
            // trap under the box turns the hero as the push ends).
            box->sliding = true;
            box->slideDirection = direction;
            slidingIceBoxes.push_back(box);
            bingXZMoveReady(box);
        }
    }
    pushTargetGeziID = -1;
}

void GameBattleLayer::xiangziGeziIDFLogic(MapItem* box) {
    _GeziInfo* c = cells[static_cast<std::size_t>(box->getGeziID())];
    if (c->mapItemID != cell::kFireTrap || c->upperItemID != cell::kIceBox)
        return;
    // The ice melts on the fire and puts it out.
    steamEffect->setAnimation(0, "action1", false);
    steamEffect->setPosition(box->getPosition());
    steamEffect->setVisible(true);
    box->setVisible(false);
    box->setTag(-1); // gone: a box pushed onto this cell later is the one found there
    for (MapItem* fire : fireTraps)
        if (fire->getGeziID() == c->geziID)
            fire->setVisible(false);
    c->mapItemID = cell::kFloor;
    c->upperItemID = cell::kNothingOnTop;
    box->sliding = false;
    box->slidePath.clear();
}

void GameBattleLayer::bingXZMoveReady(MapItem* box) {
    box->slidePath.clear();
    int at = box->getGeziID();
    while (true) {
        const int next = getItemNextGeziID(at, box->slideDirection);
        if (next == -1 || !iceSlidesOver(cells[static_cast<std::size_t>(next)]))
            break;
        box->slidePath.push_back(next);
        at = next;
    }
}

void GameBattleLayer::bingXZMovePath(MapItem* box) {
    box->sliding = false;
    if (box->slidePath.empty())
        return;
    box->slideNextGeziID = box->slidePath[static_cast<std::size_t>(box->slideIndex)];
    if (guardHolds(box->slideNextGeziID)) {
        box->slideIndex = 0;
        box->slidePath.clear();
        return;
    }
    bingXZHongDongLogic(box);
}

void GameBattleLayer::bingXZHongDongLogic(MapItem* box) {
    bingXZChangeGeziID(box);
    _GeziInfo* next = cells[static_cast<std::size_t>(box->slideNextGeziID)];
    if (box->slideDirection == dir::kDown)
        box->setLocalZOrder(next->zOrder);
    box->runAction(engine::Sequence::create({engine::MoveTo::create(slideTime, centreOf(next)),
                                             engine::CallFunc::create([this, box] { slideArrived(box); })}));
}

void GameBattleLayer::bingXZChangeGeziID(MapItem* box) {
    _GeziInfo* from = cells[static_cast<std::size_t>(box->getGeziID())];
    _GeziInfo* to = cells[static_cast<std::size_t>(box->slideNextGeziID)];
    box->setTag(to->geziID);
    transferContent(from, to);
}

void GameBattleLayer::slideArrived(MapItem* box) {
    _GeziInfo* here = cells[static_cast<std::size_t>(box->slideNextGeziID)];
    box->setLocalZOrder(here->zOrder);
    ++box->slideIndex;
    if (box->slideIndex == static_cast<int>(box->slidePath.size())) {
        box->slideIndex = 0;
        box->slidePath.clear();
    }
    if (!box->slidePath.empty())
        box->sliding = true;
    box->setGeziID(box->slideNextGeziID);
    if (here->upperItemID != cell::kNothingOnTop)
        xiangziGeziIDFLogic(box);
}

void GameBattleLayer::updateSpikes() {
    ++spikeFrames;
    if (spikeState == kSpikesUp) {
        if (spikeFrames == kSpikesUpFrames) {
            spikeState = kSpikesDown;
            for (MapItem* trap : spikes)
                trap->setAction(cell::kSpikes, MapItem::kSpikesLowering, 0);
            spikeFrames = 0;
        }
        // Raised spikes kill once per phase, and only once their rising animation has finished.
        for (MapItem* trap : spikes) {
            const _GeziInfo* at = cells[static_cast<std::size_t>(trap->getGeziID())];
            const engine::Rect heroRect(heroSkeleton->getPositionX(), heroSkeleton->getPositionY(), 2, 2);
            if (rectsTouch(heroRect, at->rect) && spikeDeadly) {
                spikeDeadly = false;
                heroSkeleton->stopAllActions();
                setHeroAction(kHeroDie, heroDirection);
                heroRunningOver();
            }
        }
    } else if (spikeFrames == kSpikesDownFrames) {
        spikeState = kSpikesUp;
        for (MapItem* trap : spikes)
            trap->setAction(cell::kSpikes, MapItem::kSpikesRising, 0);
        spikeFrames = 0;
    }
}

void GameBattleLayer::dici_StateEvent(engine::SkeletonAnimation*, const engine::SkeletonEvent& event) {
    if (event.type != engine::SkeletonEventType::End)
        return;
    if (event.animation == "action1") // risen
        spikeDeadly = true;
    else if (event.animation == "action2") // lowered
        spikeDeadly = false;
}

void GameBattleLayer::updatePressurePlates() {
    for (MapItem* plate : pressurePlates) {
        const int wanted = plate->getGeziID() == heroGeziID ? MapItem::kPlatePressed : MapItem::kPlateUp;
        if (plate->getActionID() != wanted)
            plate->setAction(cell::kPressurePlate, wanted, 0);
    }
}

void GameBattleLayer::goBackRunStep(_GeziInfo* gezi) {
    auto placeFromList = [&](std::vector<MapItem*>& list, int kind) -> MapItem* {
        if (list.empty())
            return nullptr;
        int& counter = restoreCounters[kind];
        if (counter >= static_cast<int>(list.size()))
            return nullptr; // more cells of the kind than objects: the grid was never like this
        MapItem* item = list[static_cast<std::size_t>(counter)];
        // An ice box may still be sliding from the undone move: it stops where the grid puts it.
        item->stopAllActions();
        item->sliding = false;
        item->slidePath.clear();
        item->slideIndex = 0;
        setMapItemInfo(item, gezi);
        ++counter;
        return item;
    };
    auto restore = [&](int content, bool base) {
        if (content == cell::kHero) {
            heroSkeleton->setPosition(centreOf(gezi));
            heroSkeleton->setLocalZOrder(gezi->zOrder + 1);
            heroDirection = directionHistory.back();
            heroGeziID = heroNextGeziID = gezi->geziID;
            setHeroAction(kHeroStand, heroDirection);
        } else if (cell::isBox(content)) {
            placeFromList(boxes[static_cast<std::size_t>(content - cell::kWoodenBox)], content);
        } else if (base && content == cell::kCage) {
            engine::Node* cage = getMapItemByTag(itemTagBase + gezi->geziID);
            if (auto* item = dynamic_cast<MapItem*>(cage); item && !item->isVisible()) {
                ++cagesLeft;
                setMapItemInfo(item, gezi);
                item->setTag(itemTagBase + gezi->geziID);
            }
        } else if (base && (content == cell::kFireTrap || content == cell::kBomb)) {
            if (MapItem* item = placeFromList(content == cell::kFireTrap ? fireTraps : bombs, content)) {
                item->setLocalZOrder(gezi->zOrder - 1);
                item->setTag(itemTagBase + gezi->geziID);
            }
        }
    };
    restore(gezi->mapItemID, true);
    restore(gezi->upperItemID, false);
}

void GameBattleLayer::hideObjectsNotRestored() {
    auto hideRest = [this](std::vector<MapItem*>& list, int kind) {
        for (std::size_t i = static_cast<std::size_t>(restoreCounters[kind]); i < list.size(); ++i) {
            list[i]->stopAllActions();
            list[i]->setVisible(false);
            list[i]->setTag(-1); // a used-up object must not answer for the cell it left
        }
    };
    for (int kind = 2; kind <= 6; ++kind)
        hideRest(boxes[static_cast<std::size_t>(kind - 2)], kind);
    hideRest(fireTraps, cell::kFireTrap);
    hideRest(bombs, cell::kBomb);
}
