/*
 * Loads in one blocking pass inside init, then lets two timed actions of equal length run side by
 * side: one moves the melon and ends in the scene change, the other carries the role's figure. The
 * data is read first, because the choice of figure and the tip both come from InfoVector
 * afterwards. Each widget is looked up with a null check, so a missing layout costs the picture
 * but not the hand-over.
 */
#include "game/screens/GameLoading.h"

#include "game/screens/SceneOf.h"

#include "engine/action/Actions.h"
#include "engine/runtime/Director.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetLookup.h"
#include "game/data/InfoManager.h"
#include "game/data/InfoVector.h"
#include "game/data/RoleSkeletons.h"
#include "game/data/ScreenFiles.h"
#include "game/screens/GameCityLayer.h"

namespace {

// A quarter turn each half second: in the 3 seconds of kSeconds that is 6 steps, 540 degrees or
// one and a half turns.
constexpr float kSpinDegrees = 90.0f;
constexpr float kSpinSeconds = 0.5f;
// The negative x starts the runner left of the screen's edge, so it runs into view.
const engine::Vec2 kHeroStart{-100, 88};

} // namespace

engine::Scene* GameLoading::createScene() {
    return sceneOf<GameLoading>();
}

GameLoading* GameLoading::create() {
    return createWith(new GameLoading());
}

GameLoading::~GameLoading() = default;

void GameLoading::loadTexture() {
    auto* frames = engine::SpriteFrameCache::getInstance();
    for (const char* sheet : {"Image/pathImage", "Image/shopIcon", "Image/mapStar"})
        frames->addSpriteFramesWithFile(std::string(sheet) + ".plist", std::string(sheet) + ".png");
}

bool GameLoading::init() {
    const engine::Size window = engine::Director::getInstance()->getVisibleSize();
    root_ = engine::ui::loadLayout(screenfile::kLoading);
    if (root_)
        addChild(root_);
    // Everything is read now, before the first frame of the screen is drawn.
    InfoManager::getInstance()->loadAllInfo();
    loadTexture();

    xiguaNode_ = root_ ? engine::ui::getChildWidget(root_, "xiguaNode") : nullptr;
    xigua_ = xiguaNode_ ? engine::ui::getChildWidget(xiguaNode_, "xigua") : nullptr;
    tishi_ = root_ ? engine::ui::getChildWidget(root_, "tishi") : nullptr;
    // Takes half the melon's width off the travel. With a window 960 wide and a melon of 120, the
    // holder stops at x = 900.
    const float halfMelon = xigua_ ? xigua_->getContentSize().width / 2 : 0.0f;

    // The spin is on the inner widget and the travel on its holder, so the endless action and the
    // timed one do not share a node.
    if (xigua_)
        xigua_->runAction(
            engine::RepeatForever::create(engine::RotateBy::create(kSpinSeconds, kSpinDegrees)));
    // The hand-over hangs on the clock, not on the melon, so a layout without it still moves on.
    engine::Node* mover = xiguaNode_ ? xiguaNode_ : this;
    const engine::Vec2 end{window.width - halfMelon, mover->getPositionY()};
    // Without a holder the layer moves to where it already is, which makes the move a plain wait
    // of kSeconds.
    mover->runAction(engine::Sequence::create(
        {engine::MoveTo::create(kSeconds, xiguaNode_ ? end : mover->getPosition()),
         engine::CallFunc::create(
             [] { engine::Director::getInstance()->replaceScene(GameCityLayer::createScene()); })}));

    // The chosen role runs (the first one when the record names no role it has a figure for).
    const int role = InfoVector::getInstance()->getPlayerNowRoleID();
    // The range is checked as int before the cast: -1 turned into size_t would be a huge index.
    const std::string name = kRoleSkeletons[role >= 0 && role < static_cast<int>(kRoleSkeletons.size())
                                                ? static_cast<std::size_t>(role)
                                                : 0];
    auto* hero = engine::SkeletonAnimation::createWithJsonFile("spine/" + name + "/skeleton.json",
                                                               "spine/" + name + "/" + name + ".atlas");
    hero->setName("loadingRunner");
    hero->setPosition(kHeroStart);
    hero->setAnimation(0, "sokoban2", true);
    hero->setScaleX(-1); // the picture faces left; the hero runs right
    addChild(hero, 1);
    // Relative to kHeroStart: with the 960 and 120 above it runs 900, from -100 to 800, ending 100
    // short of the holder's 900.
    hero->runAction(engine::MoveBy::create(kSeconds, {window.width - halfMelon, 0}));

    showTip();
    return true;
}

// The index moves on after it has been read, and also when no row matches it, so a gap in the
// table does not hold up later tips.
void GameLoading::showTip() {
    InfoVector* store = InfoVector::getInstance();
    store->loadLI();
    tipIndex_ = store->getLoadIndex();
    if (const _LoadInfo* row = store->getLoadInfoById(tipIndex_)) {
        tip_ = *row;
        if (auto* text = dynamic_cast<engine::ui::Text*>(tishi_))
            text->setString(tip_.text);
    }
    store->addLoadIndex();
}
