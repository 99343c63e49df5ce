// The step limit, the star rating, the judgement at the end of a move, the intro, the clock and the
// report of a win or a loss (frame by frame on the "guards" pack's levels).
#include "tests/battle/BattleFixture.h"

#include "engine/ui/AtlasLabel.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/WidgetLookup.h"
#include "game/screens/GameBalanceLayer.h"

namespace {

// Level 1: the hero at 20, the exit door at 26 on the right edge; 3 stars up to 5 moves, 2 up to
// 8, a limit of 10.

std::string labelText(GameBattleLayer* battle, const std::string& path) {
    // A label that is not found gives a text that no case expects, so the comparison fails
    // readably instead of crashing on a null pointer.
    auto* label = engine::ui::findPathAs<engine::ui::AtlasLabel>(battle->rootWidget, path);
    return label ? label->getString() : "<missing>";
}

} // namespace

struct StarCase {
    int moves;
    bool lost;
    int stars;
    float bar;
    const char* hidden; // the star image hidden, or ""
};

TEST_F(BattleTest, StarsFollowTheMoveCountAndALossAfterTooManyMovesRatesZero) {
    // The cases lie on both sides of the limits: 5 and 6 moves, then 8 and 9. A loss does not take
    // the stars by itself: with 4 moves it still rates 3, and with 9 moves it turns one star into
    // none.
    const StarCase cases[] = {
        {5, false, 3, 100, ""},       {6, false, 2, 50, "Image_0"}, {8, false, 2, 50, "Image_0"},
        {9, false, 1, 20, "Image_1"}, {9, true, 0, 0, "Image_2"},   {4, true, 3, 100, ""},
    };
    for (const StarCase& c : cases) {
        // Each case needs a fresh level, because it expects no star but its own to be hidden; one
        // left hidden by an earlier case would fail it.
        start(1, false);
        rulesState().isLose = c.lost;
        battle->setStarNum(c.moves);
        EXPECT_EQ(battle->mapInfo->starNum, c.stars) << c.moves << (c.lost ? " lost" : "");
        auto* bar = engine::ui::findPathAs<engine::ui::LoadingBar>(battle->rootWidget, "background/starBar");
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->getPercent(), c.bar) << c.moves;
        for (const char* star : {"Image_0", "Image_1", "Image_2"})
            EXPECT_EQ(engine::ui::getChildWidget(bar, star)->isVisible(), std::string(star) != c.hidden)
                << c.moves << " " << star;
    }
}

struct JudgementCase {
    const char* what;
    int extraSteps;
    int movesBefore;  // moves back and forth beside the start first
    bool lastOnExit;  // the last move ends on the exit door
    int expectedKind; // what the result overlay is asked to show (-1: nothing yet)
};

TEST_F(BattleTest, TheEndOfEachMoveIsJudgedAgainstTheLimitAndTheExit) {
    // The last move comes on top of movesBefore, so 9 means that the tenth move is judged. Three
    // extra steps raise the limit from 10 to 13, which is why 12 moves before the last one lose
    // and 9 do not.
    const JudgementCase cases[] = {
        {"the tenth move ends on the exit", 0, 9, true, 2},
        {"the tenth move ends elsewhere", 0, 9, false, 3},
        {"the ninth move ends elsewhere", 0, 8, false, -1},
        {"three more moves: the tenth ends elsewhere", 3, 9, false, -1},
        {"three more moves: the thirteenth ends elsewhere", 3, 12, false, 3},
        {"the exit on the first move", 0, 0, true, 2},
    };
    for (const JudgementCase& c : cases) {
        start(1);
        rulesState().extraSteps = c.extraSteps;
        for (int i = 0; i < c.movesBefore; ++i) {
            // Even turns go from 20 to 19 and odd ones back, so an odd number of moves leaves the
            // hero on 19 and an even number on 20.
            drag(i % 2 ? std::vector<int>{19, 20} : std::vector<int>{20, 19});
            ASSERT_TRUE(untilIdle()) << c.what;
        }
        // The last path has to begin on the hero's cell, which is 19 after nine moves and 20 after
        // none, eight or twelve.
        const int from = battle->heroGeziID;
        if (c.lastOnExit)
            drag(from == 20 ? std::vector<int>{20, 21, 22, 23, 24, 25, 26}
                            : std::vector<int>{19, 20, 21, 22, 23, 24, 25, 26});
        else
            drag(from == 20 ? std::vector<int>{20, 29} : std::vector<int>{19, 28});
        ASSERT_TRUE(untilIdle()) << c.what;
        // The move is judged when it ends, but the overlay is asked to show the result on the
        // following frame.
        frames(1);
        EXPECT_EQ(shownKind(), c.expectedKind) << c.what;
        EXPECT_EQ(labelText(battle, "background/title_2/label"),
                  std::to_string(battle->getMaxStepNum() - battle->usedSteps))
            << c.what;
    }
}

TEST_F(BattleTest, WalkingThroughTheExitWinsNothing) {
    start(1);
    // One drag passes over the exit at 26 and ends on 35 below it. The exit counts only as the
    // cell where a move ends.
    drag({20, 21, 22, 23, 24, 25, 26, 35});
    ASSERT_TRUE(untilIdle());
    frames(1);
    EXPECT_EQ(battle->heroGeziID, 35);
    EXPECT_EQ(shownKind(), -1);
}

TEST_F(BattleTest, AWinIsReportedOnceWithARankingEntryAndALaterDeathLosesNothing) {
    start(1);
    // At 60 frames a second this is just over two seconds; the walk to the exit adds the rest of
    // the three that the ranking check needs.
    frames(125); // a couple of seconds on the clock
    drag({20, 21, 22, 23, 24, 25, 26});
    ASSERT_TRUE(untilIdle());
    frames(1);
    EXPECT_EQ(shownKind(), 2);
    auto* balance = dynamic_cast<GameBalanceLayer*>(battle->getChildByTag(GameBattleLayer::balanceLayerTag));
    ASSERT_NE(balance, nullptr);
    EXPECT_EQ(balance->getShownKinds(), std::vector<int>({GameBalanceLayer::kWin}));
    const std::vector<_RankingListInfo> ranking = InfoVector::getInstance()->getRankingListInfo(0);
    ASSERT_FALSE(ranking.empty());
    EXPECT_EQ(ranking.front().star, 3);
    EXPECT_EQ(ranking.front().time, battle->seconds);
    EXPECT_GE(battle->seconds, 3);
    EXPECT_TRUE(battle->getChildByTag(GameBattleLayer::balanceLayerTag)->isVisible());

    // The hero dies after the win has been shown (as when caught on the exit): the win stands.
    battle->setHeroAction(1, battle->heroDirection);
    // The dying animation lasts 60 frames, so 70 are enough for a loss to have been shown if one
    // were coming.
    frames(70);
    EXPECT_FALSE(battle->loseShown);
    EXPECT_EQ(balance->getShownKinds(), std::vector<int>({GameBalanceLayer::kWin})) << "no loss shown";
}

TEST_F(BattleTest, ADyingHeroCannotDrawAMoveOnToAWinAfterTheLoss) {
    start(1);
    // Caught: the move ends (the finger is free again) while the dying animation plays.
    battle->setHeroAction(1, battle->heroDirection);
    battle->heroRunningOver();
    // Without this the drag below could be refused merely because the last move had not ended, and
    // the test would prove nothing about a dying hero.
    ASSERT_TRUE(battle->canDraw);
    drag({20, 21, 22, 23, 24, 25, 26});
    EXPECT_EQ(battle->usedSteps, 0);
    // Twice the length of the dying animation, so the loss has been shown before the second drag
    // is tried.
    frames(120);
    EXPECT_TRUE(battle->loseShown);
    drag({20, 21, 22, 23, 24, 25, 26});
    frames(200);
    EXPECT_EQ(battle->heroGeziID, 20);
    auto* balance = dynamic_cast<GameBalanceLayer*>(battle->getChildByTag(GameBattleLayer::balanceLayerTag));
    EXPECT_EQ(balance->getShownKinds(), std::vector<int>({GameBalanceLayer::kLoss})) << "no win shown";
}

TEST_F(BattleTest, TheClockCountsWholeSecondsUnlessAPromptHoldsTheLevel) {
    start(1, false);
    EXPECT_EQ(battle->seconds, 0);
    EXPECT_EQ(labelText(battle, "background/title_1/label"), "0");
    harness->wait(3);
    EXPECT_EQ(battle->seconds, 3);
    EXPECT_EQ(labelText(battle, "background/title_1/label"), "3");
    InfoVector::getInstance()->promptPauseOn = true;
    harness->wait(2);
    EXPECT_EQ(battle->seconds, 3);
    InfoVector::getInstance()->promptPauseOn = false;
    // The two seconds spent under the prompt are not made up afterwards: one more second gives 4,
    // not 6.
    harness->wait(1);
    EXPECT_EQ(battle->seconds, 4);
}

TEST_F(BattleTest, TheIntroHidesThePanelsAndTheFirstLevelNeverLetsGuardsLoose) {
    // With false the level is handed over while its intro still plays; the plain start(1) further
    // down returns once the intro is done.
    start(5, false);
    auto visible = [this](const char* path) {
        return engine::ui::findWidgetByPath(battle->rootWidget, path)->isVisible();
    };
    EXPECT_FALSE(visible("background/title_0"));
    EXPECT_EQ(labelText(battle, "background/title_0/label"), "5");
    // At the start this label shows the whole step limit, as it counts the moves that are left.
    EXPECT_EQ(labelText(battle, "background/title_2/label"), "20");
    EXPECT_NE(battle->introLayer, nullptr);
    EXPECT_FALSE(battle->guardsActive);
    ASSERT_TRUE(harness->until([this] { return battle->introDone; }, 1));
    EXPECT_EQ(battle->introLayer, nullptr);
    EXPECT_TRUE(visible("background/title_0"));
    EXPECT_TRUE(visible("background/title_2"));
    EXPECT_TRUE(battle->guardsActive);

    start(1);
    EXPECT_TRUE(battle->introDone);
    // The intro is over here just as in level 5, so it is the level and not the timing that keeps
    // the guards held.
    EXPECT_FALSE(battle->guardsActive);
}

TEST_F(GuardLevels, TheIntroEndsWhenItsAnimationHasRunItsTotalTime) {
    begin(2, false); // the level has run its first frame; the intro lasts 1 s
    auto shown = [this] {
        return engine::ui::findWidgetByPath(battle->rootWidget, "background/title_1")->isVisible();
    };
    // The first frame was run by begin, so 58 more make 59, one short of the intro's 60.
    frames(58);
    EXPECT_FALSE(battle->guardsActive) << "frame 59";
    EXPECT_NE(battle->introLayer, nullptr);
    EXPECT_FALSE(shown());
    frames(1);
    EXPECT_TRUE(battle->guardsActive) << "frame 60";
    EXPECT_EQ(battle->introLayer, nullptr);
    EXPECT_TRUE(shown());
    EXPECT_EQ(ruleOf(guard()).stage, 0); // the guard starts its patrol on the next frame
    frames(1);
    EXPECT_EQ(ruleOf(guard()).stage, -1);
    EXPECT_EQ(guard()->getActionID(), MapGuard::kStand);
}

TEST_F(GuardLevels, AWinOrALossReachesTheResultOverlayOnTheFrameAfterTheMoveEnds) {
    struct Case {
        const char* what;
        std::vector<std::vector<int>> moves;
        int kind;
        int stars;
    };
    // Level 7 allows four moves. Each move starts on the cell where the one before it ended, and
    // the last two cases use up all four, so they differ only in where the fourth one ends.
    const Case cases[] = {
        {"the exit in one move", {{19, 20, 21, 22, 23, 24, 25, 26}}, 2, 3},
        {"the exit on the last move", {{19, 20}, {20, 19}, {19, 20}, {20, 21, 22, 23, 24, 25, 26}}, 2, 1},
        {"the last move ends elsewhere", {{19, 20}, {20, 19}, {19, 20}, {20, 21}}, 3, 0},
    };
    for (const Case& c : cases) {
        begin(7);
        for (const std::vector<int>& move : c.moves) {
            drag(move);
            ASSERT_TRUE(untilIdle()) << c.what;
        }
        // The move has just ended: judged, not yet reported.
        EXPECT_EQ(battle->isWin, c.kind == 2) << c.what;
        EXPECT_EQ(battle->isLose, c.kind == 3) << c.what;
        EXPECT_EQ(shownKind(), -1) << c.what;
        // This frame passes the result to the overlay and clears both flags, which keeps it from
        // being reported again.
        frames(1);
        EXPECT_EQ(shownKind(), c.kind) << c.what;
        EXPECT_FALSE(battle->isWin || battle->isLose) << c.what;
        EXPECT_EQ(battle->mapInfo->starNum, c.stars) << c.what;
        EXPECT_EQ(labelText("background/title_2/label"),
                  std::to_string(4 - static_cast<int>(c.moves.size())));
        // Two more seconds give a repeated report time to appear in the list of shown kinds.
        frames(120);
        auto* balance =
            dynamic_cast<GameBalanceLayer*>(battle->getChildByTag(GameBattleLayer::balanceLayerTag));
        ASSERT_NE(balance, nullptr);
        EXPECT_EQ(balance->getShownKinds(), std::vector<int>({c.kind})) << c.what << ": reported once";
    }
}

TEST_F(GuardLevels, TheClockTicksEverySixtyFramesAndSkipsTheTicksThatAPromptHolds) {
    begin(7, false); // the level's first frame has run
    InfoVector* store = InfoVector::getInstance();
    frames(58);
    EXPECT_EQ(battle->seconds, 0) << "frame 59";
    frames(1);
    EXPECT_EQ(battle->seconds, 1) << "frame 60";
    EXPECT_EQ(labelText("background/title_1/label"), "1");
    frames(30);
    store->promptPauseOn = true; // frames 91 to 150: the tick of frame 120 is lost
    frames(60);
    EXPECT_EQ(battle->seconds, 1);
    store->promptPauseOn = false;
    // The frames add up to 1 + 58 + 1 + 30 + 60 + 29 = 179. Lifting the prompt at 150 does not
    // bring the lost tick back, so the clock waits for the next multiple of 60.
    frames(29);
    EXPECT_EQ(battle->seconds, 1) << "frame 179";
    frames(1);
    EXPECT_EQ(battle->seconds, 2) << "frame 180";
    EXPECT_EQ(labelText("background/title_1/label"), "2");
}
