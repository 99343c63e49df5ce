/*
 * Shows the roles as a row of panels and turns a press into a choice or a purchase. roles_ and
 * panels_ run in parallel: index i is one role and its panel, and a pressed button is traced back
 * to its role by that position. showLayer has to run first, since it makes the panels; after that
 * updateScrollView refills the same panels from the store whenever something has changed.
 * Purchases change the store first and the screen after it.
 */
#include "game/screens/GameRoleLayer.h"

#include <cctype>

#include "engine/scene/Sprite.h"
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
#include "game/screens/SetShown.h"

namespace {

// Marks the "coming soon" picture so that the next refill can find and remove it.
constexpr int kComingSoonTag = 151;

// The path steps down the widget tree: "buttonOk/money" is the money widget inside buttonOk.
void show(engine::ui::Widget* panel, const char* path, bool visible) {
    setShown(engine::ui::findWidgetByPath(panel, path), visible);
}

} // namespace

engine::Scene* GameRoleLayer::createScene() {
    return sceneOf<GameRoleLayer>();
}

GameRoleLayer* GameRoleLayer::create() {
    return createWith(new GameRoleLayer());
}

void GameRoleLayer::showLayer(int percent) {
    // When the layout cannot be built the overlay stays without panels.
    if (!layout_.build(
            this, [this](engine::ui::Widget* s, engine::ui::TouchEventType t) { shopButtonCallBack(s, t); }))
        return;
    // The shop's title gives way to the roles' own.
    if (engine::ui::Widget* title = engine::ui::seekWidgetByName(layout_.getRoot(), "title0"))
        title->setVisible(false);
    if (engine::ui::Widget* title = engine::ui::seekWidgetByName(layout_.getRoot(), "title1"))
        title->setVisible(true);
    // The number of panels is fixed here; later refills reuse them and add none.
    const std::size_t count = InfoVector::getInstance()->getShopRoleInfo().size();
    for (std::size_t i = 0; i < count; ++i) {
        engine::ui::Widget* panel = layout_.addPanel(
            static_cast<int>(i),
            [this](engine::ui::Widget* s, engine::ui::TouchEventType t) { buttonCallBack(s, t); });
        // Hides the parts that depend on a role's state; updateScrollView shows the ones needed.
        // It never touches name, imgName and yezi_11, so those stay hidden for good.
        for (const char* path : {"name", "imgName", "buttonOk/YXB", "xuanzhong", "buttonOk/chuzhanOn",
                                 "buttonOk/chuzhanOff", "yezi_11"})
            show(panel, path, false);
        panels_.push_back(panel);
    }
    updateScrollView();
    // The jump comes after the refill, which is where the row gets its length.
    layout_.jumpTo(percent);
}

void GameRoleLayer::updateScrollView() {
    roles_.clear();
    // Every panel goes back to a bare state first. Without removing the old picture, each refill
    // would lay another one over it.
    for (engine::ui::Widget* panel : panels_) {
        panel->setVisible(false);
        if (engine::ui::Widget* holder = engine::ui::getChildWidget(panel, "weikaiqi"))
            holder->removeChildByTag(kComingSoonTag);
    }
    InfoVector* store = InfoVector::getInstance();
    roles_ = store->getShopRoleInfo();
    layout_.setRowLength(static_cast<int>(roles_.size()));
    const int chosen = store->getPlayerNowRoleID();
    // Bounded by both lists: with 6 roles and 5 panels, the first 5 are filled.
    for (std::size_t i = 0; i < roles_.size() && i < panels_.size(); ++i) {
        engine::ui::Widget* panel = panels_[i];
        const _ShopRoleInfo* role = roles_[i];
        panel->setVisible(true);
        ShopLayout::setIcon(engine::ui::getChildWidget(panel, "img_role"), role->resName);
        if (auto* info = engine::ui::getChildAs<engine::ui::Text>(panel, "info"))
            info->setString(role->desc);
        switch (store->getShopRoleState(role->id)) {
        // An owned role keeps its button but loses the price, and exactly one of chuzhanOn and
        // chuzhanOff shows. If role 1 is chosen, its panel gets chuzhanOn and the xuanzhong mark,
        // the other owned ones chuzhanOff.
        case kOwned: {
            const bool isChosen = role->id == chosen;
            show(panel, "buttonOk", true);
            show(panel, "buttonOk/YXB", false);
            show(panel, "buttonOk/money", false);
            show(panel, "xuanzhong", isChosen);
            show(panel, "buttonOk/chuzhanOn", isChosen);
            show(panel, "buttonOk/chuzhanOff", !isChosen);
            break;
        }
        case kForSale:
            for (const char* path : {"buttonOk", "buttonOk/YXB", "buttonOk/money"})
                show(panel, path, true);
            if (auto* money = engine::ui::findPathAs<engine::ui::AtlasLabel>(panel, "buttonOk/money"))
                money->setString(std::to_string(role->price));
            // Hidden again on each refill, as the panel may have shown another state before.
            for (const char* path : {"buttonOk/chuzhanOn", "buttonOk/chuzhanOff", "xuanzhong"})
                show(panel, path, false);
            break;
        case kNotAvailable:
            show(panel, "buttonOk", false);
            show(panel, "xuanzhong", false);
            // The picture sits in the middle of its holder: a box of 200 by 100 puts it at (100,
            // 50).
            if (engine::ui::Widget* holder = engine::ui::getChildWidget(panel, "weikaiqi"))
                if (engine::Sprite* soon = engine::Sprite::createWithSpriteFrameName("jqqd.png")) {
                    const engine::Size box = holder->getContentSize();
                    soon->setPosition(box.width / 2, box.height / 2);
                    holder->addChild(soon, 1, kComingSoonTag);
                }
            break;
        default:
            break;
        }
        layout_.placePanel(panel, static_cast<int>(i));
    }
    layout_.showCounters();
}

void GameRoleLayer::buttonCallBack(engine::ui::Widget* sender, engine::ui::TouchEventType type) {
    // A negative position means there is nothing to act on, and it has to be ruled out before the
    // cast to an unsigned index.
    const int position = ShopLayout::pressedPosition(sender, type, roles_.size());
    if (position < 0)
        return;
    InfoVector* store = InfoVector::getInstance();
    const _ShopRoleInfo* role = roles_[static_cast<std::size_t>(position)];
    const int state = store->getShopRoleState(role->id);
    // tapRole decides from the role, its state and the player's coins; the branches carry the
    // decision out.
    switch (economy::tapRole(*role, state, store->getPlayerMoney())) {
    case economy::RoleTap::Choose:
        store->setPlayerRoleId(role->id);
        break;
    case economy::RoleTap::Buy: {
        const engine::Vec2 at = centreOnScreen(sender);
        // Worked out now and captured by value, since buy may run later from the confirm prompt.
        // The captured role points to the store's row, not into roles_, so refilling that list
        // does not disturb it.
        auto buy = [this, role, at] {
            InfoVector* s = InfoVector::getInstance();
            {
                // The inner block ends the transaction before the effect and the refill run.
                StoreTransaction purchase; // the coins and the role: both or neither
                s->addPlayerMoney(-role->price);
                s->setShopRoleState(role->id, kOwned);
            }
            s->setCityLayerUpdate(true);
            showPurchaseEffect(this, coinsSpent(role->price), at);
            updateScrollView();
        };
        // A price equal to the limit is still bought without asking. buy refills the panels
        // itself, so this branch returns instead of going on to the refill below.
        if (role->price <= ConfirmLayer::kAskAbove) {
            buy();
            return;
        }
        std::string name = role->resName;
        // Turns "panda" into "Panda". The cast to unsigned char is needed because toupper is
        // undefined for negative char values.
        if (!name.empty())
            name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
        ConfirmLayer* confirm = ConfirmLayer::create();
        confirm->showLayer("Buy " + name + " for " + std::to_string(role->price) + " coins?", buy);
        addChild(confirm, 1000);
        return;
    }
    case economy::RoleTap::Nothing:
        // Only a role that is for sale for coins gets the notice; other taps that lead to nothing
        // stay silent.
        if (state == kForSale && role->priceType == kPriceInCoins)
            showPurchaseEffect(this, "Not enough coins", centreOnScreen(sender), EFFECT_DENIED);
        break;
    }
    // Choose and Nothing arrive here, as Buy returns on its own. state is still the value read
    // before the tap.
    if (state == kForSale)
        store->setCityLayerUpdate(true);
    updateScrollView();
}

void GameRoleLayer::shopButtonCallBack(engine::ui::Widget* sender, engine::ui::TouchEventType type) {
    if (!ShopLayout::closePressed(sender, type))
        return;
    ShopLayout::removeSoon(this, [this] { _RemoveFromParent(0); });
}

// Drops the pointers only; the role rows belong to the store.
void GameRoleLayer::_RemoveFromParent(float) {
    roles_.clear();
}
