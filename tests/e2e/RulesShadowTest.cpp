// Every shipped level's recorded winning and losing lines, played with the rules as a value beside
// the level's own, compared frame by frame.
#include "game/battle/RulesShadow.h"
#include "apps/levelcheck/LevelCheck.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

TEST(RulesShadow, EveryShippedLineplaysAlikeFrameByFrame) {
    std::vector<std::string> mismatches;
    RulesShadow::onMismatch() = [&](const std::string& what) { mismatches.push_back(what); };
    const LevelCheckReport report = checkLevels(CAGEBREAK_ASSETS, 0);
    RulesShadow::onMismatch() = nullptr;
    EXPECT_GT(report.levels, 0);
    EXPECT_TRUE(report.faults.empty()) << report.faults.front();
    for (const std::string& m : mismatches)
        ADD_FAILURE() << m;
}
