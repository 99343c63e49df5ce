#pragma once

#include "engine/scene/Node.h"
#include "game/screens/ShopLayout.h"

#include <vector>

struct _ShopItemInfo;

// The item shop: a scrolling row of articles from the shop table (those of one tab sold for
// coins), each with its icon, name, description, price and a buy button. Buying takes the price
// in coins and adds the article's quantity to the item, or to stamina for the stamina article.
// Opened over the world map or a level-start panel at kOverlayZOrder; removes itself when closed.
class GameShopLayer : public engine::Layer {
public:
    // The tab every caller lists.
    static constexpr int kItemTab = 0;

    // A new scene holding a new shop.
    static engine::Scene* createScene();
    // A new shop, empty until showLayer fills it.
    static GameShopLayer* create();

    // Builds the shop listing `tab`, scrolled to `percent` (0 keeps the start of the row).
    void showLayer(int tab, int percent);
    // Fills every article's panel (icon, name, description, price) and the coin and star counters.
    void updateScrollView();
    // An article's buy button: takes its price in coins and adds its quantity to the item, or to
    // stamina for the stamina article (not while stamina is full).
    void buttonCallBack(engine::ui::Widget* sender, engine::ui::TouchEventType type);
    // The close button: the shop goes 0.1 s later, and a level under it goes on.
    void shopButtonCallBack(engine::ui::Widget* sender, engine::ui::TouchEventType type);

    // The articles listed, in row order, and the panel of each.
    const std::vector<_ShopItemInfo*>& getListedRows() const { return rows_; }
    const std::vector<engine::ui::Widget*>& getPanels() const { return panels_; }
    // The scrolling row of panels (null when the layout lacks it).
    engine::ui::ScrollView* getScrollView() const { return layout_.getScrollView(); }

private:
    void collectRows();
    // Empties the list as the overlay goes (ShopLayout::removeSoon removes it).
    void _RemoveFromParent(float dt);

    ShopLayout layout_;
    int tab_ = 0;
    std::vector<_ShopItemInfo*> rows_;
    std::vector<engine::ui::Widget*> panels_;
};
