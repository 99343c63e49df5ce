/*
 * Builds the figure of a map object from its table record, as a picture or a skeleton, and
 * switches the skeleton's animations. The name of an animation is worked out from the kind's
 * traits and the action number, and setAction plays it and records the action.
 */
#include "game/battle/MapItem.h"

#include "game/data/BattleRecords.h"

#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/data/InfoVector.h"
#include "game/data/LevelTables.h"

#include <string>

namespace {

enum class Play { None, Loop, Once };

struct Animation {
    std::string name;
    Play play = Play::None;
};

// Which animation an object of `kind` plays for action `a` (doors add their edge `b`).
Animation animationFor(int kind, int a, int b) {
    const std::string first = "action" + std::to_string(MapItem::kFirst);
    // The traits decide which numbers enter the name: action 3 on edge 2 gives "action3-2" for
    // OnceActionEdge and "action3" for OnceAction, while the First cases ignore both numbers.
    switch (kindTraits(kind).animation) {
    case ItemAnimation::LoopFirst:
        return {first, Play::Loop};
    case ItemAnimation::LoopAction:
        return {"action" + std::to_string(a), Play::Loop};
    case ItemAnimation::OnceActionEdge:
        return {"action" + std::to_string(a) + "-" + std::to_string(b), Play::Once};
    case ItemAnimation::OnceAction:
        return {"action" + std::to_string(a), Play::Once};
    case ItemAnimation::OnceFirst:
        return {first, Play::Once};
    case ItemAnimation::None:
        break;
    }
    return {};
}

} // namespace

MapItem* MapItem::createMapItem(_MapItemInfo* info) {
    auto* item = new MapItem();
    if (!item->initMapItem(info)) {
        // Deleted directly because the item has not been handed to autorelease yet; doing both
        // would release it twice.
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

bool MapItem::initMapItem(_MapItemInfo* info) {
    if (!info)
        return false;
    info_ = info;
    if (info->showType == kShowPicture) {
        picture_ = engine::Sprite::create("Image/" + info->resName + ".png");
        addChild(picture_);
    } else if (info->showType == kShowSkeleton) {
        std::string name = info->resName;
        // Stays -1 for everything but cages, so the adjustment for the third look cannot touch
        // other kinds.
        int variant = -1;
        // Cages come in three looks, handed out in turn across the whole run.
        if (info->id == cell::kCage) {
            variant = InfoVector::getInstance()->getLaoLongID();
            name += std::to_string(variant);
        }
        skeleton_ = engine::SkeletonAnimation::createWithJsonFile("spine/" + name + "/skeleton.json",
                                                                  "spine/" + name + "/" + name + ".atlas");
        if (variant == 2) { // the third look stands a little lower
            skeleton_->setScale(0.9f);
            skeleton_->setPositionY(-10);
        }
        // Starts the first animation only; the action number it records is overwritten below, so a
        // new item reports -1 until setAction is called again.
        setAction(info->id, kFirst, 0);
        addChild(skeleton_);
    }
    action_ = -1;
    kind_ = info->id;
    geziID_ = 0;
    return true;
}

void MapItem::setAction(int kind, int a, int b) {
    const Animation animation = animationFor(kind, a, b);
    // Pictures have no skeleton and some kinds no animation; for these nothing is played, but the
    // action is still recorded.
    if (skeleton_ && animation.play != Play::None)
        skeleton_->setAnimation(0, animation.name, animation.play == Play::Loop);
    action_ = a;
}
