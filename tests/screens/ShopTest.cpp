// The item shop: what it lists, what a purchase takes and gives, and closing it.

#include "engine/scene/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "game/screens/GameShopLayer.h"
#include "tests/screens/ScreenFixture.h"

namespace {

// Articles are set up in the loaded table, the shop is opened over the running scene, and a
// panel's button is pressed to buy. The results are read from the store's coins and item counts,
// from the overlay's dump and from the shop's own nodes. buy() takes a position in the displayed
// row, which matches the table row only while no earlier row is filtered out. Coins and articles
// are set before open() in these tests, so the shop starts from them.
class Shop : public ScreenTest {
protected:
    // The shop member always points at the latest one opened; an earlier one stays in the scene
    // until it is closed or removed.
    GameShopLayer* open(int tab = 0, int percent = 1) {
        shop = addOverlay(GameShopLayer::create());
        shop->showLayer(tab, percent);
        harness->frames(20); // the opening animation
        return shop;
    }
    // Makes article `row` of the table a coin article of the first tab.
    void article(int row, int item, int quantity, int price) {
        // The store's own row is changed in place, so the change holds for whatever reads the
        // table afterwards.
        _ShopItemInfo* info = store->getShopItemInfoById(row);
        info->itemId = item;
        info->num = quantity;
        info->price = price;
        // Page 0 with price type 1 is what the first tab lists; other values would keep the
        // article out of the row.
        info->page = 0;
        info->priceType = 1;
    }
    void buy(int position) { press(shop->getPanels()[static_cast<std::size_t>(position)], "buttonOk"); }
    GameShopLayer* shop = nullptr;
};

} // namespace

TEST_F(Shop, ListsTheCoinArticlesOfTheTabInTableOrder) {
    store->getShopItemInfoById(1)->priceType = 2; // not sold for coins
    open();
    nlohmann::json articles = overlay()["GameShopLayer"]["articles"];
    // The expected list is worked out from the table with the same two conditions, so it follows
    // the shipped data when articles are added or moved.
    std::vector<int> expected;
    for (const _ShopItemInfo* row : store->getShopItemInfo())
        if (row->page == 0 && row->priceType == 1)
            expected.push_back(row->itemId);
    ASSERT_EQ(articles.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(articles[i]["item"], expected[i]);
        EXPECT_TRUE(articles[i]["button"].get<bool>());
    }
    EXPECT_EQ(articles[0]["price"], std::to_string(store->getShopItemInfoById(0)->price));
    engine::Node* icon = widget(shop->getPanels()[0], "img_item")->getChildByTag(ShopLayout::kIconTag);
    EXPECT_NE(icon, nullptr) << "the item's icon from the shop sheet";
}

TEST_F(Shop, ExactlyThePriceBuysAndOneCoinShortBuysNothing) {
    article(0, 4, 5, 100);
    article(1, 6, 2, 101);
    store->setPlayerMoney(100);
    store->setItemCount(4, 1);
    open();
    // The dearer article is tried first, while all 100 coins are there: 101 is then exactly one
    // short. After buy(0) the purse is empty and that edge would no longer be tested.
    buy(1);
    EXPECT_EQ(store->getPlayerMoney(), 100);
    EXPECT_EQ(store->getItemCount(6), 0);
    buy(0);
    EXPECT_EQ(store->getPlayerMoney(), 0);
    // One was held and the article gives five, so 1 + 5 = 6.
    EXPECT_EQ(store->getItemCount(4), 6);
    EXPECT_TRUE(store->getCityLayerUpdate());
    auto* coins = engine::ui::findPathAs<engine::ui::AtlasLabel>(shop, "root/moneyTitle/num");
    ASSERT_NE(coins, nullptr);
    EXPECT_EQ(coins->getString(), "0") << "the counters follow the purchase";
}

TEST_F(Shop, StaminaBeyondTheCapIsLostAndAFullBarBuysNothing) {
    article(0, 2, 10, 30);
    store->setPlayerMoney(100);
    store->setPlayerTiLi(45);
    open();
    // 45 + 10 would be 55, but the bar stops at 50; the full price is still taken, 100 - 30 = 70.
    buy(0);
    EXPECT_EQ(store->getPlayerTiLi(), 50);
    EXPECT_EQ(store->getPlayerMoney(), 70);
    // The 70 coins left would cover the price of 30, so it is the full bar that refuses this one.
    buy(0);
    EXPECT_EQ(store->getPlayerTiLi(), 50);
    EXPECT_EQ(store->getPlayerMoney(), 70);
    std::string said; // the latest purchase effect's words
    // The first purchase's words may still be among the children under the same name, so the loop
    // runs on and keeps the last match.
    for (engine::Node* child : shop->getChildren())
        if (child->getName() == "purchaseEffect")
            if (auto* words = dynamic_cast<engine::Label*>(child))
                said = words->getString();
    EXPECT_EQ(said, "Stamina is full");
}

TEST_F(Shop, OpensAtTheStartOrAtTheEndOfTheRow) {
    for (int row = 0; row < 6; ++row)
        article(row, 4, 1, 10); // six articles: wider than the view
    open(0, 100);
    EXPECT_FLOAT_EQ(shop->getScrollView()->getScrollPercentHorizontal(), 100.0f);
    // The first shop is taken out so that only the second is in the scene.
    shop->removeFromParent();
    open(0, 1);
    EXPECT_NEAR(shop->getScrollView()->getScrollPercentHorizontal(), 1.0f, 0.01f);
}

TEST_F(Shop, ClosingReopensTheTouchGateAndFreesAPromptedLevel) {
    open();
    // Both flags are set after opening, so the values read below come from the closing. The hold
    // is checked straight after the press, the touch gate only after six more frames.
    store->setTouchOn(false);
    store->promptPauseOn = true;
    press(shop, "root/imgClose/close");
    EXPECT_FALSE(store->promptPauseOn);
    harness->frames(6);
    EXPECT_TRUE(store->getTouchOn());
    EXPECT_TRUE(overlay().is_null());
}

TEST_F(Shop, TheShippedShopSellsEveryPropAndEndsWithTheStaminaPacks) {
    open();
    const nlohmann::json articles = overlay()["GameShopLayer"]["articles"];
    ASSERT_FALSE(articles.empty());
    for (const int prop : {4, 6, 7}) {
        bool sold = false;
        for (const nlohmann::json& a : articles)
            sold = sold || a["item"] == prop;
        EXPECT_TRUE(sold) << "item " << prop << " is a prop of the levels and must be for sale";
    }
    // The stamina plus of the world map opens the shop at the end of its row, on the stamina.
    EXPECT_EQ(articles.back()["item"], 2);
}

TEST_F(Shop, EachPanelSaysHowManyItsArticleSells) {
    // Both rows sell item 6, so only the quantity can make the two texts differ.
    article(0, 6, 1, 5);
    article(1, 6, 5, 22);
    open();
    for (const auto& [position, text] : {std::pair<int, const char*>{0, "\u00d71"}, {1, "\u00d75"}}) {
        engine::ui::Widget* panel = shop->getPanels()[static_cast<std::size_t>(position)];
        auto* count = engine::ui::getChildAs<engine::ui::Text>(panel, "count");
        ASSERT_NE(count, nullptr);
        EXPECT_TRUE(shown(panel, "count"));
        EXPECT_EQ(count->getString(), text);
    }
}

TEST_F(Shop, AnArticleTheCoinsDoNotReachSaysSoAndBuysNothing) {
    store->setPlayerMoney(0);
    open();
    buy(0);
    // Only one purchase was tried, so the name can match no older words.
    auto* words = dynamic_cast<engine::Label*>(shop->getChildByName("purchaseEffect"));
    ASSERT_NE(words, nullptr);
    EXPECT_EQ(words->getString(), "Not enough coins");
    EXPECT_EQ(store->getPlayerMoney(), 0);
}
