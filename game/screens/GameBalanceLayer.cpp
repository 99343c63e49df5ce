// The overlay itself: building it, what every kind has in common, the buttons, closing, and the
// frame update. The kinds are filled in GameBalanceLayerStart.cpp, GameBalanceLayerPause.cpp and
// GameBalanceLayerResult.cpp.

#include "game/screens/GameBalanceLayer.h"

#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/runtime/Director.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/WidgetLookup.h"
#include "game/data/InfoVector.h"
#include "game/data/ScreenFiles.h"
#include "game/screens/BrokenScreen.h"
#include "game/screens/GameCityLayer.h"
#include "game/screens/LevelScene.h"
#include "game/screens/PurchaseEffect.h"

#include <algorithm>

namespace {

constexpr const char* kLayoutFile = screenfile::kBalance;
constexpr int kBlinkTag = 77;

} // namespace

GameBalanceLayer* GameBalanceLayer::create() {
    return createWith(new GameBalanceLayer());
}

// Every level holds one of these, hidden, and most levels are left before it is ever shown, so
// its widgets are built when it is first shown rather than with the level: a third of a level
// build otherwise. Its frame update runs from the start all the same, so that the order of the
// frame's updates is the same as if the widgets had been there all along.
bool GameBalanceLayer::init() {
    scheduleUpdate();
    // A share's answer may come at any time; the update wakes for it.
    shareWatcher_ = InfoVector::getInstance()->watchShare([this] { wakeUpdate(); });
    setUpdateIdle(!updateHasWork());
    return true;
}

GameBalanceLayer::~GameBalanceLayer() {
    InfoVector::getInstance()->unwatchShare(shareWatcher_);
}

bool GameBalanceLayer::updateHasWork() const {
    return heartBombEnded || revealNextStar || InfoVector::getInstance()->getShowWeChatLayer();
}

void GameBalanceLayer::buildLayout() {
    if (layoutTried)
        return;
    layoutTried = true;
    root = engine::ui::loadLayout(kLayoutFile);
    if (!root) {
        // Logged by the loader; the overlay stays an empty layer rather than failing its level.
        unscheduleUpdate();
        return;
    }
    addChild(root);
}

engine::ui::Widget* GameBalanceLayer::find(const std::string& path) const {
    return root ? engine::ui::findWidgetByPath(root, path) : nullptr;
}

int GameBalanceLayer::nextLevelIndex(int level) {
    const int last = static_cast<int>(InfoVector::getInstance()->getMapInfo().size()) - 1;
    return level + 1 > last ? std::max(last, 0) : level + 1;
}

void GameBalanceLayer::removeBiaoJiItem() {
    InfoVector::getInstance()->removeAllItemBiaoJi();
}

void GameBalanceLayer::show(const std::string& path, bool visible) const {
    if (engine::ui::Widget* w = find(path))
        w->setVisible(visible);
}

void GameBalanceLayer::setNumber(const std::string& path, int value) const {
    if (auto* label = root ? engine::ui::findPathAs<engine::ui::AtlasLabel>(root, path) : nullptr)
        label->setString(std::to_string(value));
}

void GameBalanceLayer::wireButton(const std::string& path, int tag) {
    engine::ui::Widget* button = find(path);
    if (!button)
        return;
    button->setVisible(true);
    button->setTag(tag);
    button->addTouchEventListener(
        [this](engine::ui::Widget* s, engine::ui::TouchEventType t) { buttonCallBack(s, t); });
}

void GameBalanceLayer::hideAllPanels() {
    for (const char* path : {"tongyong1/title/imgGuanka", "tongyong1/title/imgZanting",
                             "tongyong1/title/imgPlayer", "tongyong1/kaishi", "tongyong1/zanting",
                             "tongyong1/jiesuan", "tongyong1/jilu", "win", "loser", "tongyong2", "chilun"})
        show(path, false);
}

void GameBalanceLayer::setLevelTitle() {
    show("tongyong1/title/imgGuanka", true);
    setNumber("tongyong1/title/imgGuanka/num", InfoVector::getInstance()->getPlayerStageNum() + 1);
}

void GameBalanceLayer::blinkArrow() {
    engine::ui::Widget* arrow = find("tongyong2/sanjiao1");
    if (!arrow)
        return;
    arrow->stopActionByTag(kBlinkTag);
    arrow->setOpacity(255);
    auto* blink = engine::RepeatForever::create(
        engine::Sequence::create({engine::FadeOut::create(0.5f), engine::FadeIn::create(0.5f)}));
    blink->setTag(kBlinkTag);
    arrow->runAction(blink);
}

void GameBalanceLayer::showLayer(int kind) {
    if (kind == kPause && (currentKind == kWin || currentKind == kLoss || currentKind == kRecord)) {
        InfoVector::getInstance()->setTouchOn(true);
        return; // the level is over: its result stays on screen
    }
    kinds_.push_back(kind);
    buildLayout();
    if (!root) {
        showBroken(kind);
        return;
    }
    wireButton("tongyong1/close", kClose);
    hideAllPanels();
    InfoVector::getInstance()->setTouchOn(true);
    switch (kind) {
    case kLevelStart:
        showStart();
        break;
    case kPause:
        showPause();
        break;
    case kWin:
        showWin();
        break;
    case kLoss:
        showLoss();
        break;
    case kRecord:
        showRecord();
        break;
    default:
        engine::log("%s: there is no overlay kind %d", kLayoutFile, kind);
        break;
    }
    showPlayFacts(kind);
    currentKind = kind;
}

void GameBalanceLayer::buttonCallBack(engine::ui::Widget* sender, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::Ended)
        return;
    InfoVector* store = InfoVector::getInstance();
    store->playEngine(EFFECT_BUTTON);
    auto* director = engine::Director::getInstance();
    switch (sender->getTag()) {
    case kClose:
        closeBalanceLayer();
        break;
    case kStartButton:
        startLevel();
        break;
    case kBack:
    case kPauseAgain:
        if (!paused)
            break; // the pause has not taken effect yet
        director->resume();
        removeBiaoJiItem();
        if (sender->getTag() == kBack)
            leaveToMap();
        else
            restartLevel();
        break;
    case kNext:
        goNext();
        break;
    case kWinAgain:
        if (threeStars) {
            engine::trace("分享到微信.....");
            requestShare(store->getPlayerStageNum());
        } else {
            closeResult();
        }
        break;
    case kLoserAgain:
        removeBiaoJiItem();
        store->setWindowOn(true);
        leaveToMap();
        break;
    case kOpenRecord:
        previousKind = currentKind;
        showLayer(kRecord);
        break;
    case kLeaveRecord:
        removeBiaoJiItem();
        showLayer(previousKind);
        break;
    default:
        break;
    }
}

void GameBalanceLayer::closeBalanceLayer() {
    switch (currentKind) {
    case kLevelStart:
        // While the heart flies the start is under way and its stamina spent: the panel stays.
        if (startAllowed && !isScheduled("remove"))
            scheduleOnce([this](float dt) { _RemoveFromParent(dt); }, 0.1f, "remove");
        break;
    case kPause:
        if (paused) {
            engine::Director::getInstance()->resume();
            setVisible(false);
        }
        break;
    case kWin:
    case kLoss:
    case kRecord:
        closeResult();
        break;
    default:
        break;
    }
}

void GameBalanceLayer::showBroken(int kind) {
    if (getChildByName(BrokenScreen::kName))
        return;
    // Over the map the panel closes; over a level (pause or result) the map is the way on.
    const bool overMap = kind == kLevelStart;
    BrokenScreen::show(this, BrokenScreen::faultOf(kLayoutFile), overMap ? "close the panel" : "the map", 0,
                       [this, overMap](engine::ui::Widget*, engine::ui::TouchEventType type) {
                           if (type != engine::ui::TouchEventType::Ended || isScheduled("brokenClose"))
                               return;
                           InfoVector::getInstance()->setTouchOn(true);
                           if (overMap) {
                               scheduleOnce([this](float dt) { _RemoveFromParent(dt); }, 0.1f, "brokenClose");
                           } else {
                               removeBiaoJiItem();
                               leaveToMap();
                           }
                       });
}

void GameBalanceLayer::leaveToMap() {
    engine::Director::getInstance()->replaceScene(GameCityLayer::createScene());
}

void GameBalanceLayer::restartLevel() {
    openLevelScene();
}

void GameBalanceLayer::update(float) {
    InfoVector* store = InfoVector::getInstance();
    if (heartBombEnded) {
        heartBombEnded = false;
        if (heartBomb)
            heartBomb->removeFromParentAndCleanup(true);
        heartBomb = nullptr;
        openLevelScene();
        store->playMusic(MUSIC_BATTLE);
    }
    if (revealNextStar && currentKind == kWin) {
        revealNextStar = false;
        revealStar();
    }
    if (store->getShowWeChatLayer()) {
        store->setShowWeChatLayer(false);
        // The share says on screen that it went, and what it earned.
        std::string words = "Shared!";
        if (shareHintShown && shareHint > 0)
            words.append(" +").append(std::to_string(shareHint));
        const engine::Size screen = engine::Director::getInstance()->getWinSize();
        showPurchaseEffect(this, words, {screen.width / 2, screen.height / 2});
        shareHintShown = false;
        show("tongyong1/jiesuan/again/reword", false);
    }
    setUpdateIdle(!updateHasWork());
}
