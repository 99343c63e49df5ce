#include "game/battle/MapItem.h"

#include "game/battle/BattleRecords.h"

#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/data/InfoVector.h"
#include "game/data/LevelTables.h"

#include <string>

namespace {

enum class Play { None, Loop, Once };

struct ItemAnimation {
    std::string name;
    Play play = Play::None;
};

// Which animation an object of `kind` plays for action `a` (doors add their edge `b`).
ItemAnimation animationFor(int kind, int a, int b) {
    switch (kind) {
    case 2:
    case 3:
    case 4:
    case 7:
    case 8:
    case 23:
    case 24:
    case 27:
        return {"action1", Play::Loop};
    case 5:
    case 6:
    case 21:
    case 31:
        return {"action" + std::to_string(a), Play::Loop};
    case 9:
    case 10:
        return {"action" + std::to_string(a) + "-" + std::to_string(b), Play::Once};
    case 11:
    case 22:
    case 25:
        return {"action" + std::to_string(a), Play::Once};
    case 12:
    case 13:
    case 14:
    case 15:
    case 16:
    case 17:
    case 18:
    case 19:
    case 20:
    case 42:
    case 43:
        return {"action1", Play::Once};
    default:
        return {};
    }
}

} // namespace

MapItem* MapItem::createMapItem(_MapItemInfo* info) {
    auto* item = new MapItem();
    if (!item->initMapItem(info)) {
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
    if (info->showType == 0) {
        picture_ = engine::Sprite::create("Image/" + info->resName + ".png");
        addChild(picture_);
    } else if (info->showType == 1) {
        std::string name = info->resName;
        int variant = -1;
        // Cages come in three looks, handed out in turn across the whole run.
        if (info->id == cell::kCage) {
            variant = InfoVector::getInstance()->getLaoLongID();
            name += std::to_string(variant);
        }
        skeleton_ = engine::SkeletonAnimation::createWithJsonFile("spine/" + name + "/skeleton.json",
                                                                  "spine/" + name + "/" + name + ".atlas");
        if (variant == 2) {
            skeleton_->setScale(0.9f);
            skeleton_->setPositionY(-10);
        }
        setAction(info->id, 1, 0);
        addChild(skeleton_);
    }
    action_ = -1;
    kind_ = info->id;
    geziID_ = 0;
    sliding = false;
    slideDirection = -1;
    slideNextGeziID = -1;
    slideIndex = 0;
    return true;
}

void MapItem::setAction(int kind, int a, int b) {
    ItemAnimation animation = animationFor(kind, a, b);
    if (skeleton_ && animation.play != Play::None)
        skeleton_->setAnimation(0, animation.name, animation.play == Play::Loop);
    action_ = a;
}
