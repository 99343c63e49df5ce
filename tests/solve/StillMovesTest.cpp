// Where nothing moves while the hero stands, the moves are found from one-step plays instead of
// playing every path frame by frame: both must find the same moves, ending in the same states.
#include "game/solve/StillMoves.h"
#include "game/solve/Moves.h"
#include "rules/RulesTestLevels.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using rules_test::levelOf;
using rules_test::loaded;

struct KeyLess {
    bool operator()(const solve::Key& x, const solve::Key& y) const {
        return x.a != y.a ? x.a < y.a : x.b < y.b;
    }
};
using Ends = std::set<solve::Key, KeyLess>;

Ends playedEnds(const rules::LevelState& rest) {
    Ends ends;
    const bool ok = solve::forEachMove(
        rest, {}, 100, [&](const solve::MoveEnd& e) { ends.insert(solve::stateKey(e.state)); });
    EXPECT_TRUE(ok);
    return ends;
}

// Every move end from `rest`, as the one-step plays find them, and the states they lead to.
Ends stillEnds(const rules::LevelState& rest, std::vector<rules::LevelState>* next = nullptr) {
    static const rules::Timing timing;
    solve::StillMoves still(timing);
    Ends ends;
    EXPECT_TRUE(still.forEachMove(rest, [&](const solve::MoveEnd& e) {
        ends.insert(solve::stateKey(e.state));
        if (next && e.state.outcome == rules::Outcome::Playing && !e.state.heroIsLosing())
            next->push_back(e.state);
    }));
    return ends;
}

struct StillCase {
    const char* name;
    std::vector<std::string> rows;
};

class StillMovesMatch : public ::testing::TestWithParam<StillCase> {};

TEST_P(StillMovesMatch, ThePlayFrameByFrame) {
    // The start and every state two moves from it.
    std::vector<rules::LevelState> states{loaded(levelOf(GetParam().rows))};
    std::vector<rules::LevelState> first;
    stillEnds(states.front(), &first);
    for (const rules::LevelState& s : first) {
        states.push_back(s);
        stillEnds(s, &states);
    }
    ASSERT_GT(states.size(), 3u);
    for (const rules::LevelState& s : states)
        ASSERT_EQ(stillEnds(s), playedEnds(s)) << "from the hero in cell " << s.hero.cell;
}

const StillCase kStillCases[] = {
    {"boxes, a cage and the exit",
     {"# # # # 9 # # # #", "# . . 2 . . 8 . #", "# . 2 H . 2 . . #", "# . . . . . . . #"}},
    {"the heavy box and the pick-up", {"# # # # 9 # # # #", "# 7 . 3 . . . 8 #", "# . . H . . . . #"}},
    {"the switch and the door", {"# # # # 10 # # # #", "# 11 . . . . . 8 #", "# . . H 2 . . . #"}},
    {"traps and a plate", {"# # # # 9 # # # #", "# 21 . 23 . 24 . 31 #", "# . . H 2 . 4 . #"}},
    {"a walk that starts on a plate", {"# # # # 9 # # # #", "# . . H 31 . . 8 #", "# . . . . . . . #"}},
    {"a sliding floor", {"# # # # 9 # # # #", "# . 26 26 . . . 8 #", "# . . H . . . . #"}},
};

INSTANTIATE_TEST_SUITE_P(Levels, StillMovesMatch, ::testing::ValuesIn(kStillCases), [](const auto& param) {
    std::string name = param.param.name;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
});

} // namespace
