/*
 * Runs the title as a chain in which the end of one step starts the next. The opening, when it
 * plays, ends in showSpine; the intro's end event raises introEnded_; update turns that flag into
 * the title skeleton, whose own end event reveals the buttons. The title layout and its buttons
 * are built at the start but hidden, so each later step only has to show them. Touches on the
 * buttons go through gotoGameCallBack, which tells them apart by tag.
 */
#include "game/screens/GameMenuLayer.h"

#include "game/screens/SceneOf.h"

#include "engine/action/Actions.h"
#include "engine/runtime/Director.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutAnimation.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Panel.h"
#include "engine/ui/WidgetLookup.h"
#include "game/data/InfoManager.h"
#include "game/data/InfoVector.h"
#include "game/data/ScreenFiles.h"
#include "game/host/AndroidCallBack.h"
#include "game/screens/BrokenScreen.h"
#include "game/screens/GameLoading.h"
#include "game/screens/SetShown.h"
#include "game/screens/SettingsLayer.h"
#include "game/screens/TiShiLayer.h"

#include <vector>

namespace {

constexpr float kAfterLastCutScene = 0.5f;
constexpr float kBesideInformation = 72;
// The intro figure stands this far from the screen's centre, where its drawing meets the title's.
constexpr double kIntroShiftX = -18.96;
constexpr double kIntroShiftY = 1.2;

// A missing scene or animation counts as 0 seconds, so the opening passes straight over it instead
// of stopping there.
float animationTime(engine::ui::Widget* scene) {
    if (!scene)
        return 0.0f;
    const engine::ui::LayoutAnimation* animation = scene->getLayoutAnimation("Animation0");
    return animation ? animation->getTotalTime() : 0.0f;
}

void playAnimation(engine::ui::Widget* scene) {
    if (scene)
        scene->playLayoutAnimation("Animation0");
}

} // namespace

engine::Scene* GameMenuLayer::createScene() {
    return sceneOf<GameMenuLayer>();
}

GameMenuLayer* GameMenuLayer::create() {
    return createWith(new GameMenuLayer());
}

GameMenuLayer::~GameMenuLayer() = default;

bool GameMenuLayer::init() {
    // Only the sound table is needed for the title's music, and with it the stored sound switch.
    InfoManager::getInstance()->LoadAllTheMusicInfo();
    // The volumes are set before the music starts, so it begins under the stored switch.
    InfoVector::getInstance()->applySoundVolumes();
    InfoVector::getInstance()->playMusic(MUSIC_MENU);

    window_ = engine::Director::getInstance()->getVisibleSize();
    // The alpha is 0 as well, so this layer adds no colour to the screen.
    engine::LayerColor* backdrop = engine::LayerColor::create({0, 0, 0, 0}, window_.width, window_.height);
    backdrop->setAnchorPoint({0, 0});
    backdrop->setPosition(0, 0);
    addChild(backdrop);

    title_ = engine::ui::loadLayout(screenfile::kTitle);
    if (title_) {
        // The depths used here: skeletons at 1, the title at 2, cut scenes at 10, and the
        // information and settings layers at kInformationZ, above them all.
        addChild(title_, 2);
        title_->setVisible(false);
        // Finds a button by name, tags it for gotoGameCallBack and hides it until the title
        // skeleton has played. The result is null when the layout has no such widget, and the
        // member then stays null.
        auto button = [this](const char* name, int tag) -> engine::ui::Widget* {
            engine::ui::Widget* w = engine::ui::seekWidgetByName(title_, name);
            if (!w)
                return nullptr;
            w->setTag(tag);
            w->setVisible(false);
            w->addTouchEventListener(
                [this](engine::ui::Widget* s, engine::ui::TouchEventType t) { gotoGameCallBack(s, t); });
            return w;
        };
        startGame_ = button("startGame", kStart);
        information_ = button("denglu_1", kInformation);
        moreGame_ = button("moreGame", kMoreGames);
        // The gear is made in code, not found in the layout. As a child of title_ it is shown and
        // hidden with it. With the information button at (900, 60) it goes to (828, 60); without
        // one it keeps the position it was made with.
        if (engine::ui::Button* gear = SettingsLayer::createOpenButton()) {
            gear->setTag(kSettings);
            gear->setVisible(false);
            if (information_) // beside the information button, which has the corner
                gear->setPosition(information_->getPosition() - engine::Vec2{kBesideInformation, 0});
            gear->addTouchEventListener(
                [this](engine::ui::Widget* s, engine::ui::TouchEventType t) { gotoGameCallBack(s, t); });
            title_->addChild(gear);
            settings_ = gear;
        }
    }
    // The message tells two cases apart: a layout that did not load, and one that loaded without
    // its start button. The notice gets the kStart tag and the usual handler, so it leads into the
    // same branch as the real button.
    if (!startGame_) // no way into the game: the notice takes the start button's place
        BrokenScreen::show(
            this,
            title_ ? std::string(screenfile::kTitle) + ": has no widget 'startGame'"
                   : BrokenScreen::faultOf(screenfile::kTitle),
            "the loading screen", kStart,
            [this](engine::ui::Widget* s, engine::ui::TouchEventType t) { gotoGameCallBack(s, t); });
    // This switch is set by pressing start, not by watching or skipping the opening, so a player
    // who leaves before start sees the opening again.
    if (InfoVector::getInstance()->getBeginActionOn()) {
        setShown(title_, true);
        showSpine();
    } else {
        playOpening();
    }
    scheduleUpdate();
    return true;
}

// Loads all four scenes before the first one plays and leaves no slot null, which lets the steps
// below use cutScenes_ without checks.
void GameMenuLayer::playOpening() {
    for (std::size_t i = 0; i < cutScenes_.size(); ++i) {
        cutScenes_[i] = engine::ui::loadLayout(screenfile::kCutScenes[i]);
        if (!cutScenes_[i]) // the loader has logged the missing scene; an empty one stands in
            cutScenes_[i] = engine::ui::Panel::create();
        cutScenes_[i]->setVisible(i == 0);
        addChild(cutScenes_[i], 10);
    }
    playAnimation(cutScenes_[0]);
    if (engine::ui::Widget* skip = engine::ui::seekWidgetByName(cutScenes_[1], "Button_10")) {
        skip->setVisible(false);
        skip->setTag(kSkip);
        skip->addTouchEventListener(
            [this](engine::ui::Widget* s, engine::ui::TouchEventType t) { gotoGameCallBack(s, t); });
    }
    // Makes the step that changes scenes: next(1) hides scene 0, then shows and plays scene 1. The
    // argument must be at least 1, since shown - 1 is unsigned and would wrap at 0.
    auto next = [this](std::size_t shown) {
        return engine::CallFunc::create([this, shown] {
            cutScenes_[shown - 1]->setVisible(false);
            cutScenes_[shown]->setVisible(true);
            playAnimation(cutScenes_[shown]);
        });
    };
    // Each wait lasts as long as the scene then on screen. With animations of 2, 3, 4 and 5
    // seconds the scenes change at 2, 5 and 9, and the title comes at 14.5, after the extra half
    // second.
    engine::Action* opening = engine::Sequence::create(
        {engine::DelayTime::create(animationTime(cutScenes_[0])), next(1),
         engine::DelayTime::create(animationTime(cutScenes_[1])), next(2),
         engine::DelayTime::create(animationTime(cutScenes_[2])), next(3),
         engine::DelayTime::create(animationTime(cutScenes_[3]) + kAfterLastCutScene),
         engine::CallFunc::create([this] {
             removeCutScenes();
             setShown(title_, true);
             showSpine();
         })});
    // The tag is how the skip button finds this sequence to stop it.
    opening->setTag(kOpeningAction);
    runAction(opening);
}

// The loop takes references to the pointers so that the null is written back into the array;
// isOpeningShown and shownCutScene rely on that. A second call finds only nulls and does nothing.
void GameMenuLayer::removeCutScenes() {
    for (engine::ui::Widget*& scene : cutScenes_) {
        if (scene)
            scene->removeFromParentAndCleanup(true);
        scene = nullptr;
    }
}

int GameMenuLayer::shownCutScene() const {
    for (std::size_t i = 0; i < cutScenes_.size(); ++i)
        if (cutScenes_[i] && cutScenes_[i]->isVisible())
            return static_cast<int>(i);
    return -1;
}

// Start stands for all the buttons, because action_StateEvent shows them in one loop. Without a
// start button this stays false.
bool GameMenuLayer::areButtonsShown() const {
    return startGame_ && startGame_->isVisible();
}

void GameMenuLayer::showSpine() {
    introSkeleton_ = engine::SkeletonAnimation::createWithJsonFile("spine/kaipian/skeleton.json",
                                                                   "spine/kaipian/kaipian.atlas");
    introSkeleton_->setAnchorPoint({0.5f, 0.5f});
    // In a 960 by 640 window this gives (461.04, 321.2).
    introSkeleton_->setPosition(static_cast<float>(window_.width * 0.5 + kIntroShiftX),
                                static_cast<float>(window_.height * 0.5 + kIntroShiftY));
    introSkeleton_->setTag(kSkeletonTag);
    // Played once, not looped: its end is what moves the chain on.
    introSkeleton_->setAnimation(0, "begin", false);
    introSkeleton_->setAnimationListener(
        [this](engine::SkeletonAnimation* s, const engine::SkeletonEvent& e) { action_StateEvent(s, e); });
    addChild(introSkeleton_, 1);
}

// Both skeletons report here, so the animation's name tells which one has ended. The intro's end
// only raises a flag, which leaves the making of the next skeleton to update, outside the callback
// of the one that is ending.
void GameMenuLayer::action_StateEvent(engine::SkeletonAnimation*, const engine::SkeletonEvent& event) {
    if (event.type != engine::SkeletonEventType::End)
        return;
    if (event.animation == "begin") {
        introEnded_ = true;
    } else if (event.animation == "animation") {
        for (engine::ui::Widget* w : {startGame_, information_, moreGame_, settings_})
            setShown(w, true);
    }
}

void GameMenuLayer::update(float) {
    if (!introEnded_)
        return;
    // Lowered at once, so one end of the intro makes one title skeleton and not another in each
    // frame. The intro skeleton is not removed; the two drawings are placed to meet.
    introEnded_ = false;
    titleSkeleton_ = engine::SkeletonAnimation::createWithJsonFile("spine/denglu/skeleton.json",
                                                                   "spine/denglu/denglu.atlas");
    titleSkeleton_->setAnchorPoint({0.5f, 0.5f});
    titleSkeleton_->setPosition(window_.width / 2, window_.height / 2);
    titleSkeleton_->setTag(kSkeletonTag);
    titleSkeleton_->setAnimation(0, "animation", false);
    titleSkeleton_->setAnimationListener(
        [this](engine::SkeletonAnimation* s, const engine::SkeletonEvent& e) { action_StateEvent(s, e); });
    addChild(titleSkeleton_, 1);
}

void GameMenuLayer::gotoGameCallBack(engine::ui::Widget* sender, engine::ui::TouchEventType type) {
    // Other touch phases are dropped, so one press acts once, on release.
    if (type != engine::ui::TouchEventType::Ended)
        return;
    switch (sender->getTag()) {
    case kSkip:
        // The scenes and the sequence must go in the same call: the remaining steps use cutScenes_
        // unchecked and would go through null pointers if they still ran. What follows is what the
        // sequence would have done at its end.
        removeCutScenes();
        stopActionByTag(kOpeningAction);
        setShown(title_, true);
        showSpine();
        break;
    case kStart:
        // From now on init leaves out the opening and begins with the intro skeleton.
        InfoVector::getInstance()->setBeginActionOn(true);
        engine::Director::getInstance()->replaceScene(GameLoading::createScene());
        break;
    case kInformation: {
        TiShiLayer* information = TiShiLayer::create();
        information->showLayer(TiShiLayer::kInformation);
        addChild(information, kInformationZ);
        break;
    }
    case kMoreGames:
        AndroidCallBack::getInstance()->CallMoreGame();
        break;
    case kSettings:
        InfoVector::getInstance()->playEngine(EFFECT_BUTTON);
        addChild(SettingsLayer::create(), kInformationZ);
        break;
    default:
        break;
    }
}
