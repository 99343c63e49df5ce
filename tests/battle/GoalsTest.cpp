// The level says what earns its stars, what the props are paid from, and why a play ended.
#include "apps/harness/HudScript.h"
#include "apps/harness/Script.h"
#include "engine/scene/Label.h"
#include "game/report/NodeLookup.h"
#include "game/screens/GameBalanceLayer.h"
#include "tests/battle/BattleFixture.h"
#include "tests/support/RecordedSolution.h"

#include <nlohmann/json.hpp>
#include <sstream>

namespace {

// What the result overlay states for the play (the fixtures carry no overlay layout to write it in).
std::string factsOf(const GameBattleLayer* battle, int kind) {
    // The battle's live state goes in by pointer; the level-start facts are asked for with a null
    // state instead.
    return GameBalanceLayer::factsFor(kind, battle->mapInfo, &battle->state);
}

} // namespace

TEST_F(GuardLevels, TheHudShowsTheStarGoalsAndTheCoinsAPropIsPaidFrom) {
    begin(7);
    nlohmann::json hud = hudSection(*harness);
    EXPECT_EQ(hud["goals"], "3 stars: 2 moves\n2 stars: 3 moves");
    EXPECT_EQ(hud["coins"], "0");
    EXPECT_TRUE(hud["cutShort"].is_null());
    // The prop's price comes off this amount: 42 less 12 leaves the 30 expected below.
    InfoVector::getInstance()->setPlayerMoney(42);
    std::string error;
    ASSERT_TRUE(harness->tap("background/Button_1", error)) << error; // three more moves, 12 coins
    // The section is read again because the earlier JSON is a snapshot from before the purchase.
    EXPECT_EQ(hudSection(*harness)["coins"], "30");
    EXPECT_EQ(GameBalanceLayer::factsFor(GameBalanceLayer::kLevelStart, battle->mapInfo, nullptr),
              "3 stars: 2 moves\n2 stars: 3 moves"); // as the start panel says it
}

TEST_F(GuardLevels, AWinSaysTheMovesUsedAgainstTheGoals) {
    begin(7);
    // One unbroken drag counts as a single move however many cells it crosses, hence one move
    // used.
    drag({19, 20, 21, 22, 23, 24, 25, 26});
    ASSERT_TRUE(harness->until([this] { return battle->winShown; }, 10));
    EXPECT_EQ(factsOf(battle, GameBalanceLayer::kWin), "Moves used: 1\n3 stars: 2 moves\n2 stars: 3 moves");
}

TEST_F(GuardLevels, ALossNamesItsCause) {
    struct Case {
        int level;
        std::vector<std::vector<int>> moves;
        const char* cause;
    };
    // Level 7 allows four moves, so four single-cell steps back and forth use them up. In level 6
    // the path ends at 21, in the row of the guard at 19 and within its sight.
    const Case cases[] = {
        {7, {{19, 20}, {20, 19}, {19, 20}, {20, 19}}, "Out of moves"},
        {6, {{39, 30, 21}}, "Caught by a guard"},
    };
    for (const Case& c : cases) {
        begin(c.level);
        for (const std::vector<int>& move : c.moves) {
            drag(move);
            // Each move has to finish before the next drag, which starts from the cell where the
            // last one ended.
            ASSERT_TRUE(untilIdle());
        }
        ASSERT_TRUE(harness->until([this] { return battle->loseShown; }, 10)) << c.cause;
        // The cause is checked in two places, the level's dump section and the overlay's text,
        // which must agree.
        EXPECT_EQ(levelSection(*harness)["lossCause"], c.cause);
        EXPECT_EQ(factsOf(battle, GameBalanceLayer::kLoss), c.cause);
    }
}

TEST(CutShort, APathThatACageEndsShowsTheDroppedCellsAndWhy) {
    // Shipped level 2: its first cage stands on 10; the path drawn on past it is dropped.
    Harness harness(Harness::Options{CAGEBREAK_ASSETS, ""});
    harness.launch();
    // The first dump is taken just after the move ends and the second 2.5 s later, to catch the
    // notice both showing and gone.
    std::istringstream in(
        "goto level 2\nuntil playing\ndrag 38 37 28 19 10 11 12\nuntil idle\nframes 2\ndump\n"
        "wait 2.5\ndump\n");
    std::ostringstream out, err;
    ASSERT_EQ(runScript(in, harness, out, err), 0) << err.str();
    std::istringstream lines(out.str());
    std::string first, second;
    // Each dump is written as one line of JSON, so the two are read back line by line.
    std::getline(lines, first);
    std::getline(lines, second);
    const nlohmann::json shown = nlohmann::json::parse(first)["hud"]["cutShort"];
    ASSERT_TRUE(shown.is_object()) << first;
    // The cage on 10 ends the move there, leaving 11 and 12 as the undrawn rest of the path.
    EXPECT_EQ(shown["cells"], nlohmann::json({11, 12}));
    EXPECT_EQ(shown["reason"], "A cage opened: the move ends here");
    EXPECT_TRUE(shown["shown"].get<bool>());
    // A path cut short still costs its one move.
    EXPECT_EQ(nlohmann::json::parse(first)["level"]["usedSteps"], 1);
    EXPECT_FALSE(
        nlohmann::json::parse(second)["hud"]["cutShort"]["shown"].get<bool>()); // gone after a moment
}

TEST(ShareNotice, AShareFromTheWinScreenSaysItWentAndWhatItEarned) {
    Harness harness(Harness::Options{CAGEBREAK_ASSETS, ""});
    harness.launch();
    // The dump comes before the share, so it holds the reward the win screen offers at that point.
    // It must stay the only dump, as the whole output is parsed as one JSON document.
    std::istringstream in("goto level 2\nuntil playing\n" + recordedWinScript(2) +
                          "until balance 2\nwait 2\ndump\n" + "host share 2\nframes 2\n");
    std::ostringstream out, err;
    ASSERT_EQ(runScript(in, harness, out, err), 0) << err.str();
    const int hint = nlohmann::json::parse(out.str())["overlay"]["GameBalanceLayer"]["shareHint"].get<int>();
    // A zero reward would make the text check below meaningless.
    ASSERT_GT(hint, 0);
    // The cast also gives null if the visible node found is not a label, which the next assertion
    // catches.
    auto* words = dynamic_cast<engine::Label*>(findVisibleNode("purchaseEffect"));
    ASSERT_NE(words, nullptr);
    EXPECT_EQ(words->getString(), "Shared! +" + std::to_string(hint));
}
