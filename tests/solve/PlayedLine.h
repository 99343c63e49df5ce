#pragma once
// Plays a line as a finger would: each wait, then the path one cell a frame.
#include "game/solve/LinePolish.h"

#include <gtest/gtest.h>
#include <vector>

namespace solve_test {

inline rules::LevelState played(rules::LevelState s, const std::vector<solve::LineMove>& line) {
    for (const solve::LineMove& move : line)
        EXPECT_TRUE(solve::playLineMove(s, move, {}));
    return s;
}

} // namespace solve_test
