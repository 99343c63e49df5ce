// levelsolve on shipped levels: the line it writes replays to a win through the game itself.
#include "apps/levelsolve/LevelSolve.h"
#include "apps/levelcheck/LevelContract.h"
#include "apps/levelcheck/Replay.h"
#include "apps/levelcheck/Solution.h"
#include "engine/platform/FileUtils.h"

#include <gtest/gtest.h>

namespace {

TEST(LevelSolve, ItsLineReplaysToAWinInTheGame) {
    std::string error;
    const std::optional<SolveStart> start = openForSolving(CAGEBREAK_ASSETS, 2, "", error);
    ASSERT_TRUE(start) << error;
    solve::Limits limits;
    limits.wholeTree = false;
    const LevelSolution solved = solveLevel(*start, limits);
    ASSERT_EQ(solved.report.minimum, 5);
    const std::string text = solutionText(solved.report.line);
    Solution solution;
    ASSERT_TRUE(parseSolution(text, solution, error)) << error;
    // readLevelTable takes no folder, so the shared FileUtils must point at the shipped assets
    // before the call.
    engine::FileUtils::getInstance()->setAssetRoot(CAGEBREAK_ASSETS);
    std::vector<std::string> faults;
    const std::vector<LevelRecord> levels = readLevelTable(faults);
    // The level opened as 2 is read below as levels[1], so a table with fewer than two rows must
    // end the test here.
    ASSERT_GE(levels.size(), 2u);
    EXPECT_EQ(replaySolution(CAGEBREAK_ASSETS, levels[1], solution), std::vector<std::string>{}) << text;
}

TEST(LevelSolve, WritesWaitsAsTheScriptReadsThem) {
    const std::string text = solutionText({{37, {46, 47}}, {0, {47, 38}}});
    // 37 frames at 60 a second are 0.61667 s, written as 0.6167; the second move waits 0 frames
    // and so gets no wait line.
    EXPECT_EQ(text, "wait 0.6167\n46 47\n47 38\n");
    Solution solution;
    std::string error;
    ASSERT_TRUE(parseSolution(text, solution, error)) << error;
    // 0.6167 * 60 is 37.002, so the frame count comes back by rounding.
    EXPECT_EQ(std::llround(solution.win.steps[0].waitSeconds * 60), 37);
}

} // namespace
