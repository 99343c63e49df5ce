// The HUD over a level: the prop buttons' prices and marks, what each press does through the real
// touch path, the touch gate, the coins prompt that holds the level, and the end of play once a
// result has been reported.
#include "tests/battle/BattleFixture.h"

#include "apps/harness/HudScript.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/WidgetLookup.h"
#include "game/screens/TiShiLayer.h"

#include <set>
#include <utility>

namespace {

// Fixture item prices: item 4 (extra steps) 10, item 6 (undo) 5, item 7 (blizzard) 15.
// Level 1: the hero at 20, the exit door at 26, a limit of 10 moves. Level 3: ice boxes at 10, 19
// and 37, a fire trap at 22. Level 5: one guard patrolling row 2, the hero at 44.

InfoVector* store() {
    return InfoVector::getInstance();
}

} // namespace

class HudTest : public BattleTest {
protected:
    void tap(const std::string& path) {
        std::string error;
        ASSERT_TRUE(harness->tap(path, error)) << error;
    }
    nlohmann::json prop(const char* name) { return hudSection(*harness)["props"][name]; }
    std::string stepsLeft() { return hudSection(*harness)["panels"]["title_2"]["label"].get<std::string>(); }
    TiShiLayer* prompt() {
        for (engine::Node* child : battle->getChildren())
            if (auto* p = dynamic_cast<TiShiLayer*>(child))
                return p;
        return nullptr;
    }
};

TEST_F(HudTest, InLevelPricesAreAFifthMoreTruncatedAndShowOnTheButtons) {
    const std::pair<int, int> table[] = {{0, 0},   {1, 1},   {3, 3},   {5, 6},
                                         {10, 12}, {12, 14}, {15, 18}, {100, 120}};
    for (auto [price, inLevel] : table)
        EXPECT_EQ(GameBattleLayer::inLevelPrice(price), inLevel) << price;
    start(1);
    EXPECT_EQ(prop("Button_0")["label"], "6");
    EXPECT_EQ(prop("Button_1")["label"], "12");
    EXPECT_EQ(prop("Button_2")["label"], "18");
    for (const char* name : {"Button_0", "Button_1", "Button_2"})
        EXPECT_TRUE(prop(name)["coinMark"].get<bool>()) << name;
    // Nothing to undo before the first move.
    EXPECT_FALSE(prop("Button_0")["enabled"].get<bool>());
    EXPECT_FALSE(prop("Button_0")["bright"].get<bool>());
}

TEST_F(HudTest, ExtraStepsWithExactlyThePriceLeaveNoCoinsAndCountOnlyWhenTheFlightLands) {
    start(1);
    store()->setPlayerMoney(24);
    for (int use = 1; use <= 2; ++use) {
        tap("background/Button_1");
        EXPECT_EQ(store()->getPlayerMoney(), 24 - 12 * use);
        EXPECT_FALSE(store()->getTouchOn());
        EXPECT_EQ(battle->getMaxStepNum(), 10 + 3 * (use - 1)) << "not when pressed";
        harness->wait(2.0); // the effect (0.5 s) and most of the flight to the steps panel
        EXPECT_EQ(battle->getMaxStepNum(), 10 + 3 * (use - 1)) << "not before the flight lands";
        ASSERT_TRUE(harness->until([] { return store()->getTouchOn(); }, 1));
        EXPECT_EQ(battle->getMaxStepNum(), 10 + 3 * use);
        EXPECT_EQ(stepsLeft(), std::to_string(10 + 3 * use));
        EXPECT_FALSE(battle->addStepEffect->isVisible());
    }
    EXPECT_EQ(store()->getPlayerMoney(), 0);
}

TEST_F(HudTest, AMarkedPropIsFreeOnceAndThenPricedAgain) {
    beforeLevel = [] {
        store()->addItemBiaoJiID(7);
        store()->addItemBiaoJiID(6);
    };
    start(5);
    EXPECT_EQ(prop("Button_2")["label"], "1");
    EXPECT_FALSE(prop("Button_2")["coinMark"].get<bool>());
    EXPECT_EQ(prop("Button_0")["label"], "1");
    EXPECT_FALSE(prop("Button_0")["enabled"].get<bool>()) << "marked, but still nothing to undo";
    EXPECT_EQ(prop("Button_1")["label"], "12");
    store()->setPlayerMoney(0);
    tap("background/Button_2"); // free, though the player has no coins
    EXPECT_EQ(store()->getPlayerMoney(), 0);
    EXPECT_EQ(battle->freezeMovesLeft, 3);
    EXPECT_EQ(prop("Button_2")["label"], "18");
    EXPECT_TRUE(prop("Button_2")["coinMark"].get<bool>());
    EXPECT_EQ(store()->getItemBiaoJiID().size(), 2u) << "the marks list itself is left alone";
    ASSERT_TRUE(harness->until([] { return store()->getTouchOn(); }, 3));
    tap("background/Button_2"); // now priced, and the coins do not reach
    EXPECT_NE(prompt(), nullptr);
    EXPECT_EQ(prop("Button_0")["label"], "1") << "the undo's mark lasts until it is used";
}

TEST_F(HudTest, APaidBlizzardChargesItsPriceAndFreezesTheGuard) {
    start(5);
    store()->setPlayerMoney(20);
    tap("background/Button_2");
    EXPECT_EQ(store()->getPlayerMoney(), 2);
    ASSERT_TRUE(harness->until([this] { return ruleOf(guard()).frozen; }, 2));
    ASSERT_TRUE(harness->until([] { return store()->getTouchOn(); }, 3));
}

TEST_F(HudTest, APressWhileAnotherPropsEffectPlaysIsIgnored) {
    start(5);
    store()->setPlayerMoney(100);
    tap("background/Button_1");
    tap("background/Button_2");
    harness->wait(0.3);
    tap("background/Button_1");
    EXPECT_EQ(store()->getPlayerMoney(), 88) << "only the first press was taken";
    EXPECT_EQ(battle->freezeMovesLeft, 0);
    ASSERT_TRUE(harness->until([] { return store()->getTouchOn(); }, 3));
    EXPECT_EQ(battle->getMaxStepNum(), 23);
}

TEST_F(HudTest, TwoUndosAfterTwoMovesRestoreTheStartAndLeaveTheStepsAlone) {
    start(1);
    store()->setPlayerMoney(12);
    drag({20, 21});
    ASSERT_TRUE(untilIdle());
    EXPECT_TRUE(prop("Button_0")["enabled"].get<bool>());
    drag({21, 22});
    ASSERT_TRUE(untilIdle());
    const std::string left = stepsLeft();
    EXPECT_EQ(left, "8");
    for (int undo = 1; undo <= 2; ++undo) {
        tap("background/Button_0");
        ASSERT_TRUE(harness->until([] { return store()->getTouchOn(); }, 2));
        EXPECT_FALSE(battle->undoEffect->isVisible());
    }
    EXPECT_EQ(battle->heroGeziID, 20);
    EXPECT_EQ(cell(20).mapItemID, cell::kHero);
    EXPECT_EQ(cell(21).mapItemID, cell::kFloor);
    EXPECT_EQ(battle->heroSkeleton->getPosition(), centre(20));
    EXPECT_EQ(store()->getPlayerMoney(), 0);
    EXPECT_FALSE(prop("Button_0")["enabled"].get<bool>());
    EXPECT_FALSE(prop("Button_0")["bright"].get<bool>());
    EXPECT_EQ(stepsLeft(), left);
    EXPECT_EQ(battle->usedSteps, 2);
}

TEST_F(HudTest, AnUndoAfterAMeltShowsOnlyTheBoxesItsSnapshotHolds) {
    start(3);
    store()->setPlayerMoney(6);
    MapItem* melting = dynamic_cast<MapItem*>(battle->getMapItemByTag(19));
    ASSERT_NE(melting, nullptr);
    drag({9, 18, 19}); // pushes the ice box at 19 right: it slides onto the fire trap at 22 and melts
    ASSERT_TRUE(harness->until([&] { return !melting->isVisible(); }, 5));
    ASSERT_TRUE(untilIdle());
    drag({19, 20});
    ASSERT_TRUE(untilIdle());
    tap("background/Button_0");
    ASSERT_TRUE(harness->until([] { return store()->getTouchOn(); }, 2));

    std::set<int> iceCells;
    for (const _GeziInfo* gezi : battle->cells)
        if (gezi->mapItemID == cell::kIceBox || gezi->upperItemID == cell::kIceBox)
            iceCells.insert(gezi->geziID);
    ASSERT_EQ(iceCells, (std::set<int>{10, 37}));
    std::set<std::pair<float, float>> shownAt;
    int shown = 0;
    for (MapItem* box : battle->boxes[cell::kIceBox - 2]) {
        if (!box->isVisible())
            continue;
        ++shown;
        shownAt.insert({box->getPositionX(), box->getPositionY()});
        EXPECT_TRUE(iceCells.count(ruleOf(box).cell)) << "a box stands where the grid has none";
    }
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(shownAt.size(), 2u) << "two boxes on one cell";
    // The box the grid holds at 37 is the one a push moves.
    EXPECT_EQ(battle->getMapItemByTag(37), battle->boxes[cell::kIceBox - 2][1]);
}

TEST_F(HudTest, TheCoinsPromptHoldsTheClockAndTheGuardsUntilEitherButtonClosesIt) {
    for (const char* button : {"tankuang_shi1", "tankuang_guan1"}) {
        start(5);
        store()->setPlayerMoney(5);
        harness->wait(1.5);
        tap("background/Button_1");
        ASSERT_NE(prompt(), nullptr);
        EXPECT_EQ(promptSection(*harness), 0);
        EXPECT_EQ(store()->getPlayerMoney(), 5) << "nothing charged";
        EXPECT_TRUE(store()->getTouchOn());
        EXPECT_TRUE(store()->promptPauseOn);
        EXPECT_EQ(prop("Button_1")["label"], "12");
        EXPECT_TRUE(prop("Button_1")["coinMark"].get<bool>());
        const int seconds = battle->seconds;
        const engine::Vec2 at = guard()->getPosition();
        harness->wait(3);
        EXPECT_EQ(battle->seconds, seconds) << button;
        EXPECT_EQ(guard()->getPosition(), at) << button;
        EXPECT_FALSE(harness->findNode("tankuang_11/tankuang_fou1")) << "no shop button here";
        tap(std::string("tankuang_11/") + button);
        frames(7);
        EXPECT_EQ(prompt(), nullptr) << button;
        EXPECT_TRUE(promptSection(*harness).is_null());
        EXPECT_FALSE(store()->promptPauseOn);
        harness->wait(2);
        EXPECT_GT(battle->seconds, seconds) << button;
        EXPECT_NE(guard()->getPosition(), at) << button;
    }
}

TEST_F(HudTest, AfterAReportedLossNoPathIsDrawnAndNoMoveIsCountedOrRecorded) {
    startLostOnTheFirstMove();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(shownKind(), 3);
    drag({21, 22, 23, 24, 25, 26}); // onto the exit door
    frames(120);
    EXPECT_EQ(battle->heroGeziID, 21);
    EXPECT_EQ(battle->usedSteps, 1);
    EXPECT_TRUE(path().empty());
    EXPECT_FALSE(battle->winShown);
    EXPECT_EQ(shownKind(), 3);
    for (const _RankingListInfo& entry : store()->getRankingListInfo(0))
        EXPECT_EQ(entry.star, -1) << "nothing was recorded";
    store()->setPlayerMoney(100);
    tap("background/Button_1");
    EXPECT_EQ(store()->getPlayerMoney(), 100) << "the props rest too";
}

TEST_F(HudTest, ThePauseButtonOpensThePauseOverlay) {
    start(1);
    tap("background/pause");
    EXPECT_EQ(shownKind(), 1);
    EXPECT_TRUE(battle->getChildByTag(GameBattleLayer::balanceLayerTag)->isVisible());
}

// The undo's rules take its standard length whether or not its effect can be drawn: with the
// effect's files missing, a paid undo still puts the grid back, opens the touch gate and leaves
// the HUD working (it used to take the coins, undo nothing and leave every button dead).
TEST_F(HudTest, AnUndoWhoseEffectFailedToLoadStillUndoesAndFreesTheHud) {
    const auto assets = fixturesWithout("cagebreak-no-undo-effect", "effect/Time");
    start(1, true, assets->path().string());
    store()->setPlayerMoney(12);
    drag({20, 21});
    ASSERT_TRUE(untilIdle());
    tap("background/Button_0");
    ASSERT_TRUE(harness->until([] { return store()->getTouchOn(); }, 2));
    EXPECT_EQ(battle->heroGeziID, 20);
    EXPECT_EQ(store()->getPlayerMoney(), 6);
    drag({20, 21, 22});
    ASSERT_TRUE(untilIdle());
    EXPECT_EQ(battle->heroGeziID, 22) << "the level plays on";
    EXPECT_TRUE(prop("Button_0")["enabled"].get<bool>());
    engine::forgetSkeletonData();
}
