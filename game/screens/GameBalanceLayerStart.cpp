// The level-start panel over the world map: the three props to take into the level (marked from
// stock or bought with coins, and given back the same way when the panel closes), and the start,
// which costs stamina and flies a heart from the map's stamina icon to the start button before
// the level opens.

#include "game/screens/GameBalanceLayer.h"

#include "engine/action/Actions.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/WidgetLookup.h"
#include "game/data/InfoVector.h"
#include "game/data/StoreTransaction.h"
#include "game/economy/PropMarks.h"
#include "game/screens/GameCityLayer.h"
#include "game/screens/OverlayZOrder.h"
#include "game/screens/PurchaseEffect.h"
#include "game/screens/TiShiLayer.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

// The price on the label, the one charged and the one used for a refund all come through here, so
// they rest on the same table entry.
int itemPrice(int item) {
    return economy::propPrice(InfoVector::getInstance()->getItemInfoById(item));
}

// "Next stamina point in 4:57", while the map counts down (not while stamina is full).
std::string nextStaminaPoint(const GameCityLayer& map) {
    if (!map.isCountdownShown())
        return "";
    const stamina::Countdown& left = map.getCountdown();
    char words[64];
    // Seconds are padded to two digits, so 4 minutes and 7 seconds read "4:07".
    std::snprintf(words, sizeof words, "Next stamina point in %d:%02d", left.minutes, left.seconds);
    return words;
}

// Works on a local vector, so that begin() and end() belong to the same one.
bool isMarked(int item) {
    const std::vector<int> marked = InfoVector::getInstance()->getItemBiaoJiID();
    return std::find(marked.begin(), marked.end(), item) != marked.end();
}

} // namespace

// Sets up what the prop taps and the closing rely on: the mark images, the count labels and
// heldAtOpen. The props get their own listener instead of going through wireButton().
void GameBalanceLayer::showStart() {
    setLevelTitle();
    show("tongyong1/kaishi", true);
    root->playLayoutAnimation("Animation0");
    InfoVector* store = InfoVector::getInstance();
    for (int n = 1; n <= 3; ++n) {
        const std::size_t slot = static_cast<std::size_t>(n - 1);
        const std::string item = "tongyong1/kaishi/item" + std::to_string(n) + "/";
        markImages[slot] = find(item + "biaoji");
        countLabels[slot] = engine::ui::findPathAs<engine::ui::AtlasLabel>(root, item + "yeqian_n");
        if (markImages[slot])
            markImages[slot]->setVisible(false);
        heldAtOpen[slot] = false;
        if (engine::ui::Widget* button = find(item + "button")) {
            // Tags 11, 12 and 13, clear of the Tag values 0 to 8; itemButtonCallBack subtracts the
            // base to get the slot number back.
            button->setTag(kItemTagBase + n);
            button->addTouchEventListener(
                [this](engine::ui::Widget* s, engine::ui::TouchEventType t) { itemButtonCallBack(s, t); });
        }
        setNumber(item + "num", itemPrice(kSlotItems[slot]));
        // Taken once, on opening. Stock changes as props are marked, so a later count could not
        // tell whether the player had the prop to begin with: marking the last one leaves 0, yet
        // this stays true.
        heldAtOpen[slot] = store->getItemCount(kSlotItems[slot]) > 0;
    }
    rewriteItemCounts();
    wireButton("tongyong1/kaishi/startButton", kStartButton);
}

// Reads the counts back from the store, so it has to be called after the changes it should show.
// It also needs countLabels, which showStart() fills.
void GameBalanceLayer::rewriteItemCounts() {
    InfoVector* store = InfoVector::getInstance();
    for (std::size_t slot = 0; slot < kSlotItems.size(); ++slot)
        if (countLabels[slot])
            countLabels[slot]->setString(std::to_string(store->getItemCount(kSlotItems[slot])));
}

// economy::tapProp decides from plain values and changes nothing here; the MarkChange it returns
// is then applied step by step to the store, the mark image and the effects.
void GameBalanceLayer::itemButtonCallBack(engine::ui::Widget* sender, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::Ended)
        return;
    InfoVector* store = InfoVector::getInstance();
    store->playEngine(EFFECT_BUTTON);
    // Tag 12 gives n = 2, so slot 1, the undo prop. A tag outside 11 to 13 is dropped before it
    // can index the arrays.
    const int n = sender->getTag() - kItemTagBase;
    if (n < 1 || n > 3)
        return;
    itemSlot = n - 1;
    const std::size_t slot = static_cast<std::size_t>(itemSlot);
    const int item = kSlotItems[slot];
    const int price = itemPrice(item);
    engine::ui::Widget* mark = markImages[slot];
    const economy::MarkChange change = economy::tapProp(
        isMarked(item), heldAtOpen[slot], store->getItemCount(item), store->getPlayerMoney(), price);
    StoreTransaction marking; // the mark and what it costs or gives back: one commit
    // Every kind other than Unmark and Nothing adds the mark, whether the prop was bought or came
    // from stock.
    if (change.kind == economy::MarkChange::Unmark)
        store->eraseItemBiaoJiID(item);
    else if (change.kind != economy::MarkChange::Nothing)
        store->addItemBiaoJiID(item);
    if (mark && change.kind != economy::MarkChange::Nothing)
        mark->setVisible(change.kind != economy::MarkChange::Unmark);
    // Items and coins are amounts to add, negative when something is taken, and zero leaves the
    // store untouched.
    if (change.items)
        store->addItemCount(item, change.items);
    if (change.coins)
        store->addPlayerMoney(change.coins);
    // Only a purchase or a refusal gets an effect; marking from stock and unmarking show just the
    // mark and the new count.
    if (change.kind == economy::MarkChange::Bought)
        showPurchaseEffect(this, coinsSpent(price), centreOnScreen(sender));
    else if (change.kind == economy::MarkChange::Nothing)
        showPurchaseEffect(this, "Not enough coins", centreOnScreen(sender), EFFECT_DENIED);
    store->setCityLayerUpdate(true);
    rewriteItemCounts();
}

// startAllowed works as a lock. Once a start is paid for it stays false, so a second tap cannot
// charge again and closeBalanceLayer() keeps the panel open.
void GameBalanceLayer::startLevel() {
    if (!startAllowed)
        return;
    startAllowed = false;
    InfoVector* store = InfoVector::getInstance();
    if (store->getPlayerTiLi() < kStartCost) {
        // The start did not happen, so the lock is released and the player can try again or close
        // the panel. Stamina 4 ends up here, while 5 is enough and leaves 0.
        startAllowed = true;
        TiShiLayer* prompt = TiShiLayer::create();
        if (prompt) {
            prompt->showLayer(TiShiLayer::kNotEnoughStamina);
            // The world map under the panel counts down to the next point: the prompt says when.
            if (auto* map = dynamic_cast<GameCityLayer*>(getParent()))
                prompt->showNote([map] { return nextStaminaPoint(*map); });
            // One close button on screen: the panel's own waits under the prompt until it goes.
            if (engine::ui::Widget* close = find("tongyong1/close"); close && close->isVisible()) {
                // Hidden only if it was visible, and brought back by the prompt's closing
                // callback. The button and the prompt both sit under this overlay.
                close->setVisible(false);
                prompt->setOnClosed([close] { close->setVisible(true); });
            }
            addChild(prompt, kOverlayZOrder);
        }
        return;
    }
    // Paid before the heart flies. The level itself opens later, in update(), once heartBombEnded
    // is set.
    store->addPlayerTiLi(-kStartCost);
    store->setCityLayerUpdate(true);
    flyHeart();
}

// Both ends of the flight are converted to root's space, because the heart is a child of root. The
// button's position is relative to its panel, so it goes through world coordinates first.
void GameBalanceLayer::flyHeart() {
    engine::ui::Widget* panel = find("tongyong1/kaishi");
    engine::ui::Widget* start = find("tongyong1/kaishi/startButton");
    const engine::Vec2 target =
        panel && start ? root->convertToNodeSpace(panel->convertToWorldSpace(start->getPosition()))
                       : engine::Vec2{};
    heart = engine::Sprite::create("Image/xin_1.png");
    heart->setAnchorPoint({0.5f, 0.5f});
    heart->setPosition(root->convertToNodeSpace(InfoVector::getInstance()->getHeartPoint()));
    root->addChild(heart, 10);
    heart->runAction(engine::Sequence::create(
        {engine::EaseSineOut::create(engine::MoveTo::create(1.0f, target)),
         engine::CallFunc::create([this, target] {
             heartBomb = engine::SkeletonAnimation::createWithJsonFile(
                 "effect/hongxinbaozhaTX/skeleton.json", "effect/hongxinbaozhaTX/hongxinbaozhaTX.atlas");
             heartBomb->setPosition(target);
             // Attached before the animation starts, so the listener is in place for its events.
             heartBomb->setAnimationListener(
                 [this](engine::SkeletonAnimation* s, const engine::SkeletonEvent& e) {
                     HeartBombSpine_Event(s, e);
                 });
             if (!heartBomb->setAnimation(0, "animation", false)) {
                 // Only the flag is set, so the burst can still be added to root below; update()
                 // removes it later.
                 heartBombEnded = true; // a broken effect must not keep the level from opening
                 wakeUpdate();
             }
             root->addChild(heartBomb, 20);
             // Hidden rather than removed, since this callback runs inside the heart's own action.
             heart->setVisible(false);
         })}));
}

// Leaves the work to update(), which removes the skeleton and opens the level; doing that here
// would take the skeleton away during its own event.
void GameBalanceLayer::HeartBombSpine_Event(engine::SkeletonAnimation*, const engine::SkeletonEvent& event) {
    if (event.type == engine::SkeletonEventType::End && event.animation == "animation") {
        heartBombEnded = true;
        wakeUpdate();
    }
}

// Runs 0.1 seconds after the close tap, as a scheduled call. It hands back the marked props,
// clears the marks and then removes the overlay.
void GameBalanceLayer::_RemoveFromParent(float) {
    InfoVector* store = InfoVector::getInstance();
    StoreTransaction refund; // every marked prop handed back in one commit
    for (int item : store->getItemBiaoJiID()) {
        // The position in kSlotItems is also the index into heldAtOpen. An item outside the three
        // slots gets nothing back, but its mark is still cleared below.
        const auto at = std::find(kSlotItems.begin(), kSlotItems.end(), item);
        if (at == kSlotItems.end())
            continue;
        const economy::MarkChange back =
            economy::handBack(heldAtOpen[static_cast<std::size_t>(at - kSlotItems.begin())], itemPrice(item));
        if (back.items)
            store->addItemCount(item, back.items);
        if (back.coins)
            store->addPlayerMoney(back.coins);
    }
    // Comes after the loop, which needs the marks to know what to hand back.
    removeBiaoJiItem();
    rewriteItemCounts();
    store->setCityLayerUpdate(true);
    // Kept last, because the overlay may be destroyed once its parent lets go of it.
    removeFromParent();
}
