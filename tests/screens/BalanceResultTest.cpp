// The result overlay inside a level: the win's reward, stars and share hint, the loss, the record
// of best results, and where "next" and "close" lead.

#include "engine/platform/KeyValueStore.h"
#include "game/battle/GameBattleLayer.h"
#include "game/screens/GameBalanceLayer.h"
#include "tests/screens/ScreenFixture.h"

#include <algorithm>

namespace {

// Shows a level's result overlay and checks both what it displays, read from the overlay's JSON,
// and what it leaves in the store. A test sets the stored values it depends on, then finish()
// opens the level, shows the result and lets the panel open; the reward, the best stars and the
// opened level are settled by then, and button presses lead on from there. Tests with several
// cases call startRun() between them, which begins a new run but keeps stored values, so each case
// sets its own starting point. Level numbers count from 1, while the store's stages and map
// entries count from 0.
class ResultOverlay : public ScreenTest {
protected:
    // Opens level `number` and shows its result as the level does.
    GameBalanceLayer* finish(int number, int kind, int stars = 3) {
        openLevel(number);
        // The overlay takes the star count from the map entry, so it has to be there before
        // showLayer. Level 3 is entry 2.
        store->getMapInfoById(number - 1)->starNum = stars;
        balance =
            dynamic_cast<GameBalanceLayer*>(runningBattle()->getChildByTag(GameBattleLayer::balanceLayerTag));
        balance->setVisible(true);
        balance->showLayer(kind);
        harness->frames(30); // the panel's opening animation
        return balance;
    }
    nlohmann::json shownOverlay() { return overlay()["GameBalanceLayer"]; }
    // The world map is up and has opened a level-start panel by itself.
    bool untilStartPanel() {
        return harness->until(
            [this] {
                const nlohmann::json o = overlay();
                // The order of the checks matters: indexing a const JSON object by a key it lacks
                // is undefined, so contains() must come before the kind is read. Kind 0 is the
                // level-start panel.
                return sceneName() == "GameCityLayer" && o.is_object() && o.contains("GameBalanceLayer") &&
                       o["GameBalanceLayer"]["kind"] == 0;
            },
            5);
    }
    // Set by finish() and owned by the level's scene, so it is good only until a button leads out
    // of that level.
    GameBalanceLayer* balance = nullptr;
};

} // namespace

TEST_F(ResultOverlay, TheWinRewardFollowsTheStarsAndTheLevelNumber) {
    struct Case {
        int level, stars, coins, stamina;
    };
    // Level 3 pays 150 coins for three stars and 105, seven tenths of that, for two. The 3 stamina
    // come only in the cases with three stars.
    for (const Case c : {Case{3, 2, 105, 0}, Case{1, 3, 50, 3}, Case{2, 1, 50, 0}, Case{3, 3, 150, 3}}) {
        startRun();
        store->setPlayerMoney(10);
        // Starting from 40 leaves room for the 3 points under the cap, which would otherwise cut
        // the reward; a start above zero also shows that it is added to what the player has.
        store->setPlayerTiLi(40);
        finish(c.level, GameBalanceLayer::kWin, c.stars);
        EXPECT_EQ(store->getPlayerMoney(), 10 + c.coins) << c.level << " " << c.stars;
        EXPECT_EQ(store->getPlayerTiLi(), 40 + c.stamina) << c.level << " " << c.stars;
        EXPECT_EQ(shownOverlay()["coinReward"], c.coins);
        EXPECT_EQ(shownOverlay()["tiliReward"], c.stamina);
    }
}

TEST_F(ResultOverlay, TheStaminaRewardStopsAtTheCap) {
    // One below the cap, so the full reward of 3 would end two above it.
    store->setPlayerTiLi(store->getPlayerMaxTiLi() - 1);
    finish(1, GameBalanceLayer::kWin, 3);
    EXPECT_EQ(store->getPlayerTiLi(), store->getPlayerMaxTiLi());
}

TEST_F(ResultOverlay, StarsAppearOneByOneAndTheBestStarsOnlyRise) {
    store->setMapMaxStarNum(0, 1);
    finish(1, GameBalanceLayer::kWin, 2);
    EXPECT_EQ(store->getMapMaxStarNum(0), 2);
    EXPECT_EQ(shownOverlay()["starsShown"], 1) << "the first star comes when the panel has opened";
    // The second star follows within 20 frames; the 60 after that show that no third one comes for
    // a two-star win.
    harness->frames(20);
    EXPECT_EQ(shownOverlay()["starsShown"], 2);
    harness->frames(60);
    EXPECT_EQ(shownOverlay()["starsShown"], 2);

    startRun();
    store->setMapMaxStarNum(0, 3);
    finish(1, GameBalanceLayer::kWin, 1);
    EXPECT_EQ(store->getMapMaxStarNum(0), 3);
}

TEST_F(ResultOverlay, TheStarCountGrowsByWhatABetterBestAdds) {
    // The shop's and the role overlay's star counter: the sum of every level's best stars.
    struct Case {
        int bestBefore, stars, countAfter;
    };
    // Only the gain over the old best is added: a best of 2 followed by 3 stars adds 1 and gives
    // 3, while 1 star after a best of 3 adds nothing and takes nothing away.
    for (const Case c : {Case{0, 2, 2}, Case{2, 3, 3}, Case{3, 3, 3}, Case{3, 1, 3}}) {
        startRun();
        store->setPlayerStarNum(c.bestBefore);
        store->setMapMaxStarNum(0, c.bestBefore);
        finish(1, GameBalanceLayer::kWin, c.stars);
        EXPECT_EQ(store->getPlayerStarNum(), c.countAfter) << c.bestBefore << " then " << c.stars;
    }
    // A new run has to read the count back from storage, which the checks in the loop, made within
    // one run, do not show.
    startRun();
    EXPECT_EQ(store->getPlayerStarNum(), 3) << "the count is stored";
}

TEST_F(ResultOverlay, TheRecordAndBackShowsTheWinAgainButPaysOnce) {
    store->setPlayerMoney(0);
    finish(3, GameBalanceLayer::kWin, 3);
    harness->frames(60);
    press(balance->getRoot(), "tongyong2/button1");
    EXPECT_EQ(shownOverlay()["kind"], 4);
    press(balance->getRoot(), "tongyong2/button2");
    EXPECT_EQ(shownOverlay()["kind"], 2);
    // Kind 4 is the record and 2 the win. The win has been shown twice by now, so paying at each
    // showing would have made this 300.
    EXPECT_EQ(store->getPlayerMoney(), 150);
}

// Hidden under the play, the overlay waits with nothing to do; a share's answer that comes
// meanwhile is still taken in the next frame, as it is by a shown one.
TEST_F(ResultOverlay, AShareAnsweredDuringThePlayIsTakenByTheHiddenOverlay) {
    openLevel(1);
    harness->frames(60);
    store->setShowWeChatLayer(true);
    // Makes sure the answer is still waiting before the frame runs, so that the false below means
    // the overlay took it.
    EXPECT_TRUE(store->getShowWeChatLayer());
    harness->frames(1);
    EXPECT_FALSE(store->getShowWeChatLayer());
}

TEST_F(ResultOverlay, AThreeStarWinOffersTheShareWithItsReward) {
    finish(1, GameBalanceLayer::kWin, 3); // the first level's share gives 200 coins
    nlohmann::json o = shownOverlay();
    // The hint is the amount of the reward, and -1 means no share is offered. Coins show the coin
    // picture; the item of level 2 shows a picture of its own.
    EXPECT_EQ(o["shareHint"], 200);
    EXPECT_TRUE(shown(balance->getRoot(), "tongyong1/jiesuan/again/xuanyao"));
    EXPECT_TRUE(shown(balance->getRoot(), "tongyong1/jiesuan/again/reword/jinqian_1"));
    EXPECT_FALSE(shown(balance->getRoot(), "tongyong1/jiesuan/again/reword/AtlasLabel_107"));
    // A share that succeeded takes the hint away.
    store->setShowWeChatLayer(true);
    harness->frames(1);
    EXPECT_EQ(shownOverlay()["shareHint"], -1);
    EXPECT_FALSE(store->getShowWeChatLayer());

    startRun();
    finish(2, GameBalanceLayer::kWin, 3); // one "three more moves"
    EXPECT_EQ(shownOverlay()["shareHint"], 1);
    EXPECT_TRUE(shown(balance->getRoot(), "tongyong1/jiesuan/again/reword/daoju_2"));

    startRun();
    // One star fewer on the same level: no share is offered and the button shows its "again"
    // picture instead.
    finish(1, GameBalanceLayer::kWin, 2);
    EXPECT_EQ(shownOverlay()["shareHint"], -1);
    EXPECT_TRUE(shown(balance->getRoot(), "tongyong1/jiesuan/again/imgAgain"));
}

TEST_F(ResultOverlay, TheShareButtonAsksTheHostAndTheOverlayStays) {
    finish(2, GameBalanceLayer::kWin, 3);
    // After a three-star win the "again" button is the share button, so this press must reach the
    // host and not leave the level.
    press(balance->getRoot(), "tongyong1/jiesuan/again");
    const auto& calls = harness->backend().host().calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].method, "callWeiXin");
    EXPECT_EQ(calls[0].argument, 2) << "the host is given the level's number";
    harness->frames(2);
    EXPECT_EQ(sceneName(), "GameBattleLayer");
    EXPECT_EQ(shownOverlay()["kind"], 2);
}

TEST_F(ResultOverlay, TheRecordOfALevelNeverWonSaysSo) {
    // A loss adds no result of its own, so the record of this level is still empty when it opens.
    finish(2, GameBalanceLayer::kLoss);
    press(balance->getRoot(), "tongyong2/button1");
    const nlohmann::json o = shownOverlay();
    EXPECT_EQ(o["kind"], 4);
    EXPECT_NE(std::find(o["panels"].begin(), o["panels"].end(), "xinxi_wu"), o["panels"].end());
    EXPECT_TRUE(o["records"].empty());
}

TEST_F(ResultOverlay, TheRecordShowsTheBestResultsWithTheirSecondsAndStars) {
    // Entry 2 is level 3. The results go in out of order on purpose: more stars come first and,
    // with equal stars, fewer seconds, so 40 seconds with two stars ends up behind 61 with three.
    store->addRankingListInfo(2, {2, 40});
    store->addRankingListInfo(2, {3, 61});
    store->addRankingListInfo(2, {3, 12});
    finish(3, GameBalanceLayer::kLoss);
    press(balance->getRoot(), "tongyong2/button1");
    const nlohmann::json o = shownOverlay();
    // The pairs begin with a number, so the JSON library reads the braces as a list of lists; with
    // strings first it would build an object.
    EXPECT_EQ(o["records"], nlohmann::json({{3, "12s"}, {3, "61s"}, {2, "40s"}}));
    EXPECT_EQ(std::find(o["panels"].begin(), o["panels"].end(), "xinxi_wu"), o["panels"].end());
}

TEST_F(ResultOverlay, TheLossShowsTheRoleFallingAndTryAgain) {
    finish(2, GameBalanceLayer::kLoss);
    const nlohmann::json o = shownOverlay();
    EXPECT_EQ(o["panels"], nlohmann::json({"imgGuanka", "jiesuan", "loser", "tongyong2", "chilun"}));
    EXPECT_EQ(o["buttons"], nlohmann::json({"jiesuan/loserAgain", "tongyong1/close", "tongyong2/button1"}));
    engine::Node* holder = widget(balance->getRoot(), "tongyong1/jiesuan/juese");
    ASSERT_EQ(holder->getChildrenCount(), 1u);
    press(balance->getRoot(), "tongyong1/jiesuan/loserAgain");
    EXPECT_TRUE(untilStartPanel()) << "the world map opens the start panel of the same level";
    EXPECT_EQ(store->getPlayerStageNum(), 1);
}

TEST_F(ResultOverlay, NextNeverLeadsPastTheLastLevel) {
    // The highest index, so the last level has the number last + 1. With nothing after it, "next"
    // must stay on that stage and leave no opening for the world map to play.
    const int last = static_cast<int>(store->getMapInfo().size()) - 1;
    store->setPlayerWinStageNum(last);
    finish(last + 1, GameBalanceLayer::kWin, 2);
    press(balance->getRoot(), "tongyong1/jiesuan/next");
    EXPECT_FALSE(store->getMapOpenOn());
    EXPECT_TRUE(untilStartPanel());
    EXPECT_EQ(store->getPlayerStageNum(), last);
    EXPECT_EQ(shownOverlay()["title"], std::to_string(last + 1));
}

TEST_F(ResultOverlay, NextOpensTheFollowingLevelOnlyWhenItIsNew) {
    // Level 2 is stage 1. With win stage 1 it is the highest open level, so its win opens stage 2;
    // with win stage 2 that level is open already. "Next" goes to stage 2 either way, and only the
    // opening differs.
    for (const int winStage : {1, 2}) {
        startRun();
        store->setPlayerWinStageNum(winStage);
        finish(2, GameBalanceLayer::kWin, 2);
        press(balance->getRoot(), "tongyong1/jiesuan/next");
        EXPECT_EQ(store->getPlayerStageNum(), 2);
        EXPECT_EQ(store->getMapOpenOn(), winStage == 1) << winStage;
    }
}

TEST_F(ResultOverlay, TheWinStoresTheLevelItOpens) {
    // Stored with the win's own commit: a game killed on the result still has the level open.
    store->setPlayerWinStageNum(1);
    finish(2, GameBalanceLayer::kWin, 2);
    // Read from the key-value store before any button is pressed: the level is opened by showing
    // the win, not by closing it.
    EXPECT_EQ(engine::KeyValueStore::getInstance()->getIntegerForKey("playerWinStage"), 2);
    harness->frames(60);
    press(balance->getRoot(), "tongyong2/button1"); // the record and back show the win again
    press(balance->getRoot(), "tongyong2/button2");
    EXPECT_EQ(store->getPlayerInfo()->winStageNum, 2) << "opens one level, once";
    press(balance->getRoot(), "tongyong1/close");
    harness->frames(1);
    EXPECT_TRUE(store->getMapOpenOn()) << "the world map plays the opening";
}

TEST_F(ResultOverlay, ClosingTheWinOfTheHighestOpenLevelOpensTheNextOne) {
    struct Case {
        int level, winStage;
        bool opens;
    };
    const int last = static_cast<int>(store->getMapInfo().size()) - 1;
    // The cases are a win that opens a level, one whose next level is already open, and the last
    // level, which has none after it.
    for (const Case c : {Case{2, 1, true}, Case{2, 2, false}, Case{last + 1, last, false}}) {
        startRun();
        store->setPlayerWinStageNum(c.winStage);
        store->addItemBiaoJiID(6);
        finish(c.level, GameBalanceLayer::kWin, 2);
        press(balance->getRoot(), "tongyong1/close");
        harness->frames(1);
        EXPECT_EQ(sceneName(), "GameCityLayer");
        EXPECT_EQ(store->getMapOpenOn(), c.opens) << c.level << " " << c.winStage;
        // Unlike "next", "close" stays on the level just played.
        EXPECT_EQ(store->getPlayerStageNum(), c.level - 1);
        EXPECT_TRUE(store->getItemBiaoJiID().empty());
    }
}

TEST_F(ResultOverlay, APauseAfterTheResultLeavesTheResultOnScreen) {
    finish(1, GameBalanceLayer::kLoss);
    balance->showLayer(GameBalanceLayer::kPause);
    // Kind 3 is the loss: the later request for the pause is ignored.
    EXPECT_EQ(shownOverlay()["kind"], 3);
}
