// The pause button and the three props under the grid: their prices and marks, what a press does,
// the end of the undo and extra-steps effects, and the prompt when the coins do not reach.
#include "game/battle/GameBattleLayer.h"

#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/WidgetLookup.h"
#include "game/battle/LevelEffects.h"
#include "game/battle/MapGuard.h"
#include "game/battle/MapItem.h"
#include "game/data/InfoVector.h"
#include "game/screens/GameBalanceLayer.h"
#include "game/screens/OverlayZOrder.h"
#include "game/screens/TiShiLayer.h"
#include "game/util/CTools.h"

#include <string>

namespace {

struct PropButton {
    const char* path;
    int tag;
    int item; // row of the item table
};
const PropButton kProps[] = {
    {"background/Button_0", GameBattleLayer::undoButtonTag, kItemUndo},
    {"background/Button_1", GameBattleLayer::extraStepsButtonTag, kItemExtraSteps},
    {"background/Button_2", GameBattleLayer::blizzardButtonTag, kItemBlizzard},
};

const PropButton* propByTag(int tag) {
    for (const PropButton& prop : kProps)
        if (prop.tag == tag)
            return &prop;
    return nullptr;
}

std::string numberText(int n) {
    return CTools::getInstance()->intToChar(n, false);
}

} // namespace

int GameBattleLayer::inLevelPrice(int price) {
    return static_cast<int>(price + price * 0.2);
}

int GameBattleLayer::propPrice(int item) {
    const _ItemInfo* info = InfoVector::getInstance()->getItemInfoById(item);
    return info ? inLevelPrice(info->price) : 0;
}

void GameBattleLayer::wireHudButtons() {
    auto wire = [this](const char* path, int tag) -> engine::ui::Widget* {
        engine::ui::Widget* button = engine::ui::findWidgetByPath(rootWidget, path);
        if (!button)
            return nullptr;
        button->addTouchEventListener([this](engine::ui::Widget* sender, engine::ui::TouchEventType type) {
            buttonCallBack(sender, type);
        });
        button->setTag(tag);
        return button;
    };
    wire("background/pause", pauseButtonTag);
    for (const PropButton& prop : kProps) {
        if (engine::ui::Widget* button = wire(prop.path, prop.tag))
            if (auto* label = engine::ui::getChildAs<engine::ui::AtlasLabel>(button, "label"))
                label->setString(numberText(propPrice(prop.item)));
    }
    // The undo has nothing to take back until a move has been made.
    setUndoButtonEnabled(false);
    // Props taken into the level from its start panel: the first use is free.
    for (int id : InfoVector::getInstance()->getItemBiaoJiID()) {
        for (const PropButton& prop : kProps) {
            if (prop.item != id)
                continue;
            engine::ui::Widget* button = engine::ui::findWidgetByPath(rootWidget, prop.path);
            if (!button)
                continue;
            if (engine::ui::Widget* coinMark = engine::ui::getChildWidget(button, "Image"))
                coinMark->setVisible(false);
            if (auto* label = engine::ui::getChildAs<engine::ui::AtlasLabel>(button, "label"))
                label->setString("1");
        }
    }
}

void GameBattleLayer::buttonCallBack(engine::ui::Widget* sender, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::Ended)
        return;
    InfoVector* store = InfoVector::getInstance();
    if (!store->getTouchOn())
        return;
    const PropButton* prop = propByTag(sender->getTag());
    // Once the level is won or lost the props have nothing left to act on, and an undo taken
    // while the hero walks would put the grid back under a figure still on its way.
    if (prop && (resultReported() || (prop->tag == undoButtonTag && !rules::canUndo(state))))
        return;
    store->setTouchOn(false);
    store->playEngine(EFFECT_BUTTON);
    if (sender->getTag() == pauseButtonTag) {
        if (auto* balance = dynamic_cast<GameBalanceLayer*>(getChildByTag(balanceLayerTag))) {
            balance->setVisible(true);
            balance->showLayer(GameBalanceLayer::kPause); // the pause overlay opens the touch gate again
        }
        return;
    }
    if (prop)
        useProp(sender, prop->tag, prop->item);
}

void GameBattleLayer::useProp(engine::ui::Widget* button, int tag, int item) {
    InfoVector* store = InfoVector::getInstance();
    engine::ui::Widget* coinMark = engine::ui::getChildWidget(button, "Image");
    const int price = propPrice(item);
    if (auto* label = engine::ui::getChildAs<engine::ui::AtlasLabel>(button, "label"))
        label->setString(numberText(price));
    const bool marked = coinMark && !coinMark->isVisible();
    if (!marked && store->getPlayerMoney() < price) {
        engine::trace("ti shi gou mai jin bi!!!!");
        store->playEngine(EFFECT_DENIED);
        store->setTouchOn(true);
        showTiShiLayer();
        return;
    }
    const int cost = marked ? 0 : price;
    switch (tag) {
    case undoButtonTag:
        store->addPlayerMoney(-cost);
        store->playEngine(EFFECT_UNDO);
        undoEffect->setVisible(true);
        undoEffect->setAnimation(0, levelfx::kUndo.animation, false);
        rules::beginUndo(state, &events);
        break;
    case extraStepsButtonTag:
        store->addPlayerMoney(-cost);
        addStepEffect->setScale(1.5f);
        addStepEffect->setPosition(screenSize.width / 2, screenSize.height / 2);
        addStepEffect->setVisible(true);
        addStepEffect->setAnimation(0, levelfx::kExtraSteps.animation, false);
        rules::beginExtraSteps(state, &events);
        break;
    default:
        store->playEngine(EFFECT_BLIZZARD);
        playBaoFengXue(cost);
        break;
    }
    // A marked prop is an ordinary priced one from its first use on.
    if (coinMark)
        coinMark->setVisible(true);
    if (cost > 0)
        store->playEngine(EFFECT_COINS);
    updateCoinsShown();
}

void GameBattleLayer::showTiShiLayer() {
    TiShiLayer* prompt = TiShiLayer::create();
    if (!prompt)
        return; // the layout is missing (logged): nothing to hold the level for
    InfoVector::getInstance()->promptPauseOn = true;
    for (MapGuard* guard : guards) {
        guard->pause();
        guard->pauseAction();
    }
    rules::holdForPrompt(state);
    prompt->showLayer(TiShiLayer::kNotEnoughCoins);
    addChild(prompt, kOverlayZOrder);
}

// The undo at once, as when its effect has played: the grid goes back to its state before the
// last move and every actor to its cell.
void GameBattleLayer::restoreLastSnapshot() {
    rules::undoNow(state, &events);
    present();
}
