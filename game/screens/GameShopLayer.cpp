/*
 * Lists the articles of one tab and sells them for coins. rows_ and panels_ run in parallel, so a
 * pressed button leads back to its article by position. showLayer must come first, because it sets
 * the tab and makes the panels; updateScrollView then collects the rows anew and refills those
 * panels, also after each purchase. A press is first worked out as a result, and the store changes
 * only when the buy step runs, at once or from the confirm prompt.
 */
#include "game/screens/GameShopLayer.h"

#include "engine/base/Log.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetLookup.h"
#include "game/data/InfoVector.h"
#include "game/data/StoreTransaction.h"
#include "game/economy/Purchase.h"
#include "game/screens/ConfirmLayer.h"
#include "game/screens/PurchaseEffect.h"
#include "game/screens/SceneOf.h"

namespace {

void setText(engine::ui::Widget* panel, const char* name, const std::string& text) {
    if (auto* label = engine::ui::getChildAs<engine::ui::Text>(panel, name))
        label->setString(text);
}

} // namespace

engine::Scene* GameShopLayer::createScene() {
    return sceneOf<GameShopLayer>();
}

GameShopLayer* GameShopLayer::create() {
    return createWith(new GameShopLayer());
}

// Keeps the table's order and drops rows of other tabs or not priced in coins. If a table has
// pages 0, 0 and 1 and the second row has another price type, tab 0 lists one article.
void GameShopLayer::collectRows() {
    rows_.clear();
    for (_ShopItemInfo* row : InfoVector::getInstance()->getShopItemInfo())
        if (row->page == tab_ && row->priceType == kPriceInCoins)
            rows_.push_back(row);
}

void GameShopLayer::showLayer(int tab, int percent) {
    // Set before collectRows, which filters by it.
    tab_ = tab;
    if (!layout_.build(
            this, [this](engine::ui::Widget* s, engine::ui::TouchEventType t) { shopButtonCallBack(s, t); }))
        return;
    if (engine::ui::Widget* title = engine::ui::seekWidgetByName(layout_.getRoot(), "title0"))
        title->setVisible(true);
    // Collected here to know how many panels to make; updateScrollView collects again for its own
    // use.
    collectRows();
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        engine::ui::Widget* panel = layout_.addPanel(
            static_cast<int>(i),
            [this](engine::ui::Widget* s, engine::ui::TouchEventType t) { buttonCallBack(s, t); });
        for (const char* name : {"xuanzhong", "yezi_11"})
            if (engine::ui::Widget* w = engine::ui::getChildWidget(panel, name))
                w->setVisible(false);
        panels_.push_back(panel);
    }
    updateScrollView();
    layout_.jumpTo(percent);
}

void GameShopLayer::updateScrollView() {
    // All are hidden first, so when fewer rows than panels remain, no panel is left showing an old
    // article.
    for (engine::ui::Widget* panel : panels_)
        panel->setVisible(false);
    collectRows();
    layout_.setRowLength(static_cast<int>(rows_.size()));
    InfoVector* store = InfoVector::getInstance();
    for (std::size_t i = 0; i < rows_.size() && i < panels_.size(); ++i) {
        engine::ui::Widget* panel = panels_[i];
        panel->setVisible(true);
        // The item may be missing from its table; the article is then listed all the same, with
        // its count and price.
        const _ItemInfo* item = store->getItemInfoById(rows_[i]->itemId);
        ShopLayout::setIcon(engine::ui::getChildWidget(panel, "img_item"), item ? item->resName : "");
        setText(panel, "name", item ? item->name : "");
        setText(panel, "info", item ? item->desc : "");
        // Articles of one item differ only in how many they sell: the panel says how many.
        setText(panel, "count", "\u00d7" + std::to_string(rows_[i]->num));
        if (engine::ui::Widget* count = engine::ui::getChildWidget(panel, "count"))
            count->setVisible(true);
        for (const char* part : {"buttonOk/YXB", "buttonOk/money"})
            if (engine::ui::Widget* w = engine::ui::findWidgetByPath(panel, part))
                w->setVisible(true);
        if (auto* money = engine::ui::findPathAs<engine::ui::AtlasLabel>(panel, "buttonOk/money"))
            money->setString(std::to_string(rows_[i]->price));
        if (engine::ui::Widget* mark = engine::ui::getChildWidget(panel, "xuanzhong"))
            mark->setVisible(false);
        layout_.placePanel(panel, static_cast<int>(i));
    }
    layout_.showCounters();
}

void GameShopLayer::buttonCallBack(engine::ui::Widget* sender, engine::ui::TouchEventType type) {
    const int position = ShopLayout::pressedPosition(sender, type, rows_.size());
    if (position < 0)
        return;
    InfoVector* store = InfoVector::getInstance();
    const _ShopItemInfo* row = rows_[static_cast<std::size_t>(position)];
    const engine::Vec2 at = centreOnScreen(sender);
    // Uses the coins and stamina held at the moment of the press. Only the result is worked out
    // here; buy applies it.
    const economy::ShopPurchase bought =
        economy::buyArticle(*row, store->getPlayerMoney(), store->getPlayerTiLi(), store->getPlayerMaxTiLi());
    // Tested before the general refusal below, so that full stamina gets its own message and not
    // the one about coins.
    if (bought.staminaFull) {
        engine::trace("阿西吧,你体力是满的啊,买你妹啊~~~");
        showPurchaseEffect(this, "Stamina is full", at, EFFECT_DENIED);
        store->setCityLayerUpdate(true);
        return;
    }
    if (!bought.bought) {
        showPurchaseEffect(this, "Not enough coins", at, EFFECT_DENIED);
        return;
    }
    // Everything but the layer itself is captured by value, because the prompt may run this after
    // the callback has returned. The amounts stay those worked out at the press.
    auto buy = [this, row, at, bought] {
        InfoVector* s = InfoVector::getInstance();
        {
            StoreTransaction purchase; // the coins and the goods: both or neither
            s->addPlayerMoney(-bought.coins);
            // An amount of zero is passed over, so only what the article really gives is added.
            if (bought.items)
                s->addItemCount(row->itemId, bought.items);
            if (bought.stamina)
                s->addPlayerTiLi(bought.stamina);
        }
        s->setCityLayerUpdate(true);
        // Comes after the inner block, when the transaction has ended, so the refilled counters
        // follow the finished purchase.
        showPurchaseEffect(this, coinsSpent(bought.coins), at);
        updateScrollView();
    };
    // The limit itself still counts as small: only a price above it brings up the prompt.
    if (bought.coins <= ConfirmLayer::kAskAbove) {
        buy();
        return;
    }
    ConfirmLayer* confirm = ConfirmLayer::create();
    // The prompt is handed buy, so no coins are taken before it runs that.
    confirm->showLayer("Spend " + std::to_string(bought.coins) + " coins on this?", buy);
    addChild(confirm, 1000);
}

void GameShopLayer::shopButtonCallBack(engine::ui::Widget* sender, engine::ui::TouchEventType type) {
    if (!ShopLayout::closePressed(sender, type))
        return;
    // Cleared at the press, ahead of the delayed removal of the shop.
    InfoVector::getInstance()->promptPauseOn = false;
    ShopLayout::removeSoon(this, [this] { _RemoveFromParent(0); });
}

// Empties only the list of pointers; the rows stay with the store and the panels are left alone.
void GameShopLayer::_RemoveFromParent(float) {
    rows_.clear();
}
