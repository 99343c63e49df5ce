// Hints: followed to the end they win in the moves they promised; none when no win is left.
#include "game/solve/Hint.h"
#include "game/solve/LinePolish.h"
#include "game/solve/Moves.h"
#include "rules/RulesTestLevels.h"

#include <gtest/gtest.h>

namespace {

using rules_test::levelOf;
using rules_test::pastIntro;

// Follows hint after hint from the start: each wait, then its path a cell a frame.
int movesFollowingHints(const solve::Search& search, rules::LevelState s) {
    int moves = 0, promised = -1;
    for (int framesAtRest = 0; s.outcome == rules::Outcome::Playing && moves < 20;) {
        const solve::Hint hint = solve::hintFor(search, s, framesAtRest);
        EXPECT_EQ(hint.kind, solve::Hint::Move) << "after " << moves << " moves";
        if (hint.kind != solve::Hint::Move)
            return -1;
        if (promised >= 0) {
            EXPECT_EQ(hint.movesToWin, promised - 1); // each hint keeps the count the last one gave
        }
        promised = hint.movesToWin;
        EXPECT_TRUE(solve::playLineMove(s, {hint.waitFrames, hint.cells}, {}));
        ++moves;
        framesAtRest = 0;
    }
    EXPECT_EQ(s.outcome, rules::Outcome::Won);
    return moves;
}

TEST(Hints, FollowedToTheEndWinInThePromisedMoves) {
    for (const std::vector<std::string>& rows :
         {std::vector<std::string>{"# # # # 9 # # # #", "# # # . 2 . # # #", "# # # # H . # # #"},
          std::vector<std::string>{"# # # # 10 # # # #", "# 11 . . H . . 8 #", "# . . . 2 . . . #"},
          // The spikes under the exit's corridor are up as the level starts: the first hint waits.
          std::vector<std::string>{"# # # # 9 # # # #", "# # # # 22 # # # #", "# # # # . # # # #",
                                   "# # # # H # # # #"}}) {
        const rules::LevelState start = pastIntro(levelOf(rows));
        solve::Search search(start, {});
        const solve::Report r = search.run();
        ASSERT_GT(r.minimum, 0);
        EXPECT_EQ(movesFollowingHints(search, start), r.minimum) << rows[1];
    }
}

TEST(Hints, SayNoWinOnceTooFewMovesAreLeftAndUnknownForAStateNeverSearched) {
    // Two moves allowed, two needed: a move spent walking leaves no win.
    const rules::LevelState start =
        pastIntro(levelOf({"# # # # 10 # # # #", "# 11 . . H . . . #", "# # # # # # # # #"}, 2));
    solve::Search search(start, {});
    ASSERT_EQ(search.run().minimum, 2);
    rules::LevelState wasted = start;
    ASSERT_TRUE(solve::playPath(wasted, {13, 14}, {}));
    EXPECT_EQ(solve::hintFor(search, wasted, 0).kind, solve::Hint::NoWin);
    rules::LevelState moved = start;
    moved.cells[12].base = cell::kWoodenBox; // a grid the search never saw
    EXPECT_EQ(solve::hintFor(search, moved, 0).kind, solve::Hint::Unknown);
}

} // namespace
