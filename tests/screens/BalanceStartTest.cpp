// The level-start panel over the world map: props marked from stock or bought, given back when
// the panel closes, and the start that costs stamina and flies the heart before the level opens.

#include "engine/scene/Label.h"
#include "game/screens/GameBalanceLayer.h"
#include "game/screens/GameShopLayer.h"
#include "game/screens/TiShiLayer.h"
#include "tests/screens/ScreenFixture.h"

#include <algorithm>

namespace {

// Drives the level-start panel by pressing its buttons, and reads the outcome from the store, the
// panel's labels and the harness dump. Each test first puts coins, stock or stamina into the
// store, then calls open(), and only then presses. That order matters because panel is null until
// open() has run, and pressItem and count both reach through it. The panel's slots 1, 2 and 3
// stand for items 4, 6 and 7, so a press on slot 2 shows up in the store as item 6.
class StartPanel : public ScreenTest {
protected:
    // Levels count from 0 here while the title counts from 1, so open(1) gives a panel titled 2.
    GameBalanceLayer* open(int level = 0) {
        store->setPlayerStageNum(level);
        panel = addOverlay(GameBalanceLayer::create());
        panel->showLayer(GameBalanceLayer::kLevelStart);
        harness->frames(30); // the panel's opening animation
        return panel;
    }
    void pressItem(int n) {
        press(panel->getRoot(), "tongyong1/kaishi/item" + std::to_string(n) + "/button");
    }
    std::string count(int n) {
        auto* label = engine::ui::findPathAs<engine::ui::AtlasLabel>(
            panel->getRoot(), "tongyong1/kaishi/item" + std::to_string(n) + "/yeqian_n");
        // A missing label, or one of another type, reads as "?", so the comparison fails with a
        // readable value instead of a null dereference.
        return label ? label->getString() : "?";
    }
    GameBalanceLayer* panel = nullptr;
};

} // namespace

TEST_F(StartPanel, ShowsTheLevelNumberThePricesAndTheCountsHeld) {
    store->setItemCount(6, 2);
    open(1);
    const nlohmann::json o = overlay()["GameBalanceLayer"];
    EXPECT_EQ(o["kind"], 0);
    EXPECT_EQ(o["title"], "2");
    EXPECT_EQ(o["panels"], nlohmann::json({"imgGuanka", "kaishi"}));
    EXPECT_EQ(count(1), "0");
    EXPECT_EQ(count(2), "2");
    auto* price =
        engine::ui::findPathAs<engine::ui::AtlasLabel>(panel->getRoot(), "tongyong1/kaishi/item3/num");
    EXPECT_EQ(price->getString(), std::to_string(store->getItemInfoById(7)->price));
    // One flag per slot in order: only item 6 is in stock, so only the middle flag is set.
    EXPECT_EQ(panel->heldAtOpen, (std::array<bool, 3>{false, true, false}));
}

TEST_F(StartPanel, APropBoughtWithExactlyItsPriceLeavesNoCoinsAndPressingAgainGivesThePriceBack) {
    const int price = store->getItemInfoById(4)->price;
    // Coins equal to the price are the boundary case: the purchase has to accept them and end on
    // exactly 0.
    store->setPlayerMoney(price);
    open();
    pressItem(1);
    EXPECT_EQ(store->getPlayerMoney(), 0);
    EXPECT_EQ(store->getItemBiaoJiID(), std::vector<int>({4}));
    EXPECT_EQ(overlay()["GameBalanceLayer"]["marked"], nlohmann::json({true, false, false}));
    EXPECT_TRUE(store->getCityLayerUpdate());
    pressItem(1);
    EXPECT_EQ(store->getPlayerMoney(), price);
    EXPECT_TRUE(store->getItemBiaoJiID().empty());
    EXPECT_EQ(overlay()["GameBalanceLayer"]["marked"], nlohmann::json({false, false, false}));
}

TEST_F(StartPanel, WithoutStockOrCoinsNothingIsMarked) {
    // One coin below the price is the other side of the boundary, and item 7 has no stock to fall
    // back on.
    store->setPlayerMoney(store->getItemInfoById(7)->price - 1);
    open();
    pressItem(3);
    EXPECT_TRUE(store->getItemBiaoJiID().empty());
    EXPECT_EQ(store->getPlayerMoney(), store->getItemInfoById(7)->price - 1);
    EXPECT_EQ(count(3), "0");
    auto* words = dynamic_cast<engine::Label*>(panel->getChildByName("purchaseEffect"));
    ASSERT_NE(words, nullptr) << "the press says why nothing happened";
    EXPECT_EQ(words->getString(), "Not enough coins");
}

TEST_F(StartPanel, ClosingGivesEachPropBackTheWayItWasMarked) {
    store->setItemCount(4, 1);
    // With one piece of item 4 and none of item 7, the two presses below take different routes:
    // slot 1 uses stock, slot 3 costs coins.
    store->setPlayerMoney(100);
    open();
    pressItem(1); // from stock
    pressItem(3); // bought
    // Marking takes the piece out of stock at once, not when the level starts, which is why
    // closing has to return it.
    EXPECT_EQ(store->getItemCount(4), 0);
    EXPECT_EQ(count(1), "0");
    EXPECT_EQ(store->getPlayerMoney(), 100 - store->getItemInfoById(7)->price);
    press(panel->getRoot(), "tongyong1/close");
    harness->frames(6);
    EXPECT_EQ(store->getItemCount(4), 1);
    EXPECT_EQ(store->getPlayerMoney(), 100);
    // A bought prop goes back as coins only. Were it also added to stock, the player would keep
    // both the piece and the money.
    EXPECT_EQ(store->getItemCount(7), 0);
    EXPECT_TRUE(store->getItemBiaoJiID().empty());
    EXPECT_TRUE(overlay().is_null()) << "the panel removes itself 0.1 s after close";
}

TEST_F(StartPanel, StartingTakesFiveStaminaFliesTheHeartAndThenOpensTheLevel) {
    // Five is exactly the cost, so the start must still be allowed and leave 0.
    store->setPlayerTiLi(5);
    store->setHeartPoint({100, 500});
    store->setItemCount(6, 1);
    open();
    pressItem(2);
    press(panel->getRoot(), "tongyong1/kaishi/startButton");
    EXPECT_EQ(store->getPlayerTiLi(), 0);
    EXPECT_TRUE(store->getCityLayerUpdate());
    // A second press and the close button do nothing while the heart flies.
    press(panel->getRoot(), "tongyong1/kaishi/startButton");
    press(panel->getRoot(), "tongyong1/close");
    EXPECT_EQ(store->getPlayerTiLi(), 0);
    harness->frames(40);
    EXPECT_EQ(sceneName(), "GameMenuLayer") << "the level waits for the heart";
    ASSERT_TRUE(harness->until([this] { return sceneName() == "GameBattleLayer"; }, 3));
    // Unlike closing the panel, starting keeps the marks and does not return the piece, so item 6
    // stays at 0.
    EXPECT_EQ(store->getItemBiaoJiID(), std::vector<int>({6})) << "the level takes the marked props";
    EXPECT_EQ(store->getItemCount(6), 0);
    EXPECT_NE(harness->dump()["audio"]["track"].get<std::string>().find("BackGroundMusic2.mp3"),
              std::string::npos);
}

TEST_F(StartPanel, WithFourStaminaThePromptOpensAndNothingIsTaken) {
    store->setPlayerTiLi(4);
    open();
    press(panel->getRoot(), "tongyong1/kaishi/startButton");
    EXPECT_EQ(store->getPlayerTiLi(), 4);
    TiShiLayer* prompt = nullptr;
    for (engine::Node* child : panel->getChildren())
        if (auto* p = dynamic_cast<TiShiLayer*>(child))
            prompt = p;
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->getKind(), TiShiLayer::kNotEnoughStamina);
    EXPECT_EQ(prompt->getLocalZOrder(), 99);
    // The refused press must not use up the permission to start: the next test presses the same
    // button again after buying stamina.
    EXPECT_TRUE(panel->startAllowed);
    harness->frames(120);
    EXPECT_EQ(sceneName(), "GameMenuLayer");
}

TEST_F(StartPanel, ThePromptsShopSellsTheStaminaThatLetsTheLevelStart) {
    store->setPlayerTiLi(4);
    store->setPlayerMoney(100);
    open();
    press(panel->getRoot(), "tongyong1/kaishi/startButton");
    std::string error;
    ASSERT_TRUE(harness->tap("tankuang_11/tankuang_fou1", error)) << error;
    harness->frames(20);
    EXPECT_EQ(harness->overlayNames(), std::vector<std::string>({"GameBalanceLayer", "GameShopLayer"}))
        << "the prompt has gone, the shop stands on the panel";
    auto* shopLayer = dynamic_cast<GameShopLayer*>(panel->getChildren().back());
    ASSERT_NE(shopLayer, nullptr);
    const std::vector<_ShopItemInfo*>& rows = shopLayer->getListedRows();
    const auto stamina =
        std::find_if(rows.begin(), rows.end(), [](const _ShopItemInfo* row) { return row->itemId == 2; });
    ASSERT_NE(stamina, rows.end());
    const int bought = (*stamina)->num;
    // Listed rows and panels run in the same order, so the row's index picks the panel whose
    // button sells it.
    press(shopLayer->getPanels()[static_cast<std::size_t>(stamina - rows.begin())], "buttonOk");
    press(shopLayer, "root/imgClose/close");
    harness->frames(6);
    press(panel->getRoot(), "tongyong1/kaishi/startButton");
    // The 4 held plus the purchase, less the cost of 5: a row selling 5 would leave 4.
    EXPECT_EQ(store->getPlayerTiLi(), 4 + bought - 5);
}
