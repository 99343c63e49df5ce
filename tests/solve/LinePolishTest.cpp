// Winning lines made plainer: a loop cut out and waited for instead, a wait shortened by whole
// turns of the level's cycle, each line still winning in the same moves.
#include "game/solve/LinePolish.h"
#include "rules/RulesTestLevels.h"
#include "solve/PlayedLine.h"

#include <gtest/gtest.h>

namespace {

using rules_test::levelOf;
using rules_test::pastIntro;
using solve_test::played;

TEST(LinePolish, CutsALoopOutOfAPathAndTheWaitItLeaves) {
    // Once round the block and back to the start, then round again to the door.
    const rules::LevelState start = pastIntro(
        levelOf({"# # # # 9 # # # #", "# # # . . . # # #", "# # # . # . # # #", "# # # . H . # # #"}));
    const std::vector<solve::LineMove> looping{{0, {31, 30, 21, 12, 13, 14, 23, 32, 31, 30, 21, 12, 13, 4}}};
    ASSERT_EQ(played(start, looping).outcome, rules::Outcome::Won);
    const std::vector<solve::LineMove> polished = solve::polishLine(start, looping, {});
    ASSERT_EQ(polished.size(), 1u);
    EXPECT_EQ(polished[0].cells, (std::vector<int>{31, 30, 21, 12, 13, 4}));
    EXPECT_EQ(polished[0].waitFrames, 0); // nothing moves while the hero stands: no need to wait
    EXPECT_EQ(played(start, polished).outcome, rules::Outcome::Won);
}

TEST(LinePolish, WaitsNoTurnOfTheSpikesLongerThanItMust) {
    // The spikes are up for 3 s, then down for 5 s: a wait of a whole turn more crosses alike.
    const rules::LevelState start = pastIntro(
        levelOf({"# # # # 9 # # # #", "# # # # 22 # # # #", "# # # # . # # # #", "# # # # H # # # #"}));
    const int turn = 8 * 60;
    const std::vector<solve::LineMove> late{{200 + turn, {31, 22, 13, 4}}};
    ASSERT_EQ(played(start, late).outcome, rules::Outcome::Won);
    const std::vector<solve::LineMove> polished = solve::polishLine(start, late, {});
    ASSERT_EQ(polished.size(), 1u);
    EXPECT_EQ(polished[0].cells, late[0].cells);
    EXPECT_EQ(polished[0].waitFrames, 200);
    EXPECT_EQ(played(start, polished).outcome, rules::Outcome::Won);
}

} // namespace
