// The fewest moves of small levels whose answer is worked out by hand, and lines that replay.
#include "game/solve/Search.h"
#include "game/solve/Fewest.h"
#include "game/solve/LinePolish.h"
#include "game/solve/Moves.h"
#include "game/solve/Relaxed.h"
#include "game/solve/SlideStops.h"
#include "rules/RulesTestLevels.h"
#include "solve/PlayedLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using rules_test::levelOf;
using rules_test::pastIntro;
using rules_test::withGuard;
using solve_test::played;

// Three levels whose one way out is timed (see the TimedWin tests below).
rules::LevelInput patrolCrossing() {
    rules::LevelInput in = levelOf({"# # # # 9 # # # #", "# # # # . # # # #", "# # G . . . . . .",
                                    "# # # # . # # # #", "# # # # H # # # #"});
    withGuard(in, dir::kRight, {20, 21, 22, 23, 24, 25, 26});
    return in;
}

rules::LevelInput spikesCrossing() {
    return levelOf({"# # # # 9 # # # #", "# # # # 22 # # # #", "# # # # . # # # #", "# # # # H # # # #"});
}

rules::LevelInput standingGuardCorridor() {
    rules::LevelInput in = levelOf({"# # # # 9 # # # #", "G . . 8 . # # # #", "# # # # H # # # #"});
    withGuard(in, dir::kRight, {9, 9});
    return in;
}

struct Worked {
    const char* name;
    std::vector<std::string> rows;
    int minimum;
    std::vector<std::vector<int>> line; // the moves of the one optimal line
};

class WorkedByHand : public ::testing::TestWithParam<Worked> {};

TEST_P(WorkedByHand, HasTheFewestMovesFound) {
    const Worked& w = GetParam();
    const rules::LevelState start = pastIntro(levelOf(w.rows));
    solve::Search search(start, {});
    const solve::Report r = search.run();
    ASSERT_TRUE(r.complete) << r.fault;
    EXPECT_EQ(r.minimum, w.minimum);
    std::vector<std::vector<int>> moves;
    for (const solve::LineMove& m : r.line)
        moves.push_back(m.cells);
    EXPECT_EQ(moves, w.line);
    EXPECT_EQ(played(start, r.line).outcome, rules::Outcome::Won);
    EXPECT_EQ(r.optimalMoveSets, 1);
}

const Worked kWorked[] = {
    // The box in the corridor goes aside from the right, then the way up is free.
    {"a push",
     {"# # # # 9 # # # #", "# # # . 2 . # # #", "# # # # H . # # #"},
     2,
     {{22, 23, 14, 13}, {13, 4}}},
    // The switch opens the door; the hero stays beside it.
    {"a switch",
     {"# # # # 10 # # # #", "# 11 . . H . . . #", "# # # # # # # # #"},
     2,
     {{13, 12, 11, 10}, {11, 12, 13, 4}}},
    // The ice slides onto the fire under the exit and puts it out.
    {"an ice slide",
     {"# # # # 9 # # # #", "# H 4 . 21 . . . #", "# # # # # # # # #"},
     2,
     {{10, 11}, {11, 12, 13, 4}}},
};

INSTANTIATE_TEST_SUITE_P(Levels, WorkedByHand, ::testing::ValuesIn(kWorked), [](const auto& param) {
    std::string name = param.param.name;
    for (char& c : name)
        if (c == ' ')
            c = '_';
    return name;
});

// Searching for the fewest moves only, a walk the hero could go on with is not taken on as a move of
// its own, nor a step that loses. Each map has a move that must be kept: a walk that ends on the
// exit on the way to further floor (the exit wins where a move ends), one that ends on a plate,
// where the next move starts, and the push that saves the hero from the fire.
struct KeptWalk {
    const char* name;
    std::vector<std::string> rows;
    int minimum;
};

class FewestOnly : public ::testing::TestWithParam<KeptWalk> {};

TEST_P(FewestOnly, FindsTheWholeTreesMinimum) {
    const KeptWalk& w = GetParam();
    const rules::LevelState start = pastIntro(levelOf(w.rows));
    const solve::Report whole = solve::Search(start, {}).run();
    ASSERT_TRUE(whole.complete) << whole.fault;
    EXPECT_EQ(whole.minimum, w.minimum);
    solve::Limits limits;
    limits.wholeTree = false;
    const solve::Report fewest = solve::Search(start, {}, limits).run();
    EXPECT_EQ(fewest.minimum, w.minimum);
    ASSERT_EQ(static_cast<int>(fewest.line.size()), w.minimum);
    EXPECT_EQ(played(start, fewest.line).outcome, rules::Outcome::Won);
}

const KeptWalk kKeptWalks[] = {
    {"through the exit", {"# # # # # # # # .", "# H . . . . . . 9", "# # # # # # # # ."}, 1},
    {"onto a plate", {"# # # # 9 # # # #", "# H . 31 . . # # #", "# # # # # # # # #"}, 2},
    // Walking on into the fire loses (the hero dies with no move left); the ice puts it out first.
    {"past the fire", {"# # # # 9 # # # #", "# H 4 . 21 . . . #", "# # # # # # # # #"}, 2},
};

INSTANTIATE_TEST_SUITE_P(Walks, FewestOnly, ::testing::ValuesIn(kKeptWalks), [](const auto& param) {
    std::string name = param.param.name;
    for (char& c : name)
        if (c == ' ')
            c = '_';
    return name;
});

// A level whose one way out is timed against a guard or the spikes: one move wins, but only after
// a wait, and the same path drawn at once loses.
void expectATimedWin(const rules::LevelInput& in, rules::LossCause atOnce) {
    const rules::LevelState start = pastIntro(in);
    solve::Limits limits;
    limits.wholeTree = false; // the fewest moves and a line are enough here
    solve::Search search(start, {}, limits);
    const solve::Report r = search.run();
    ASSERT_TRUE(r.fault.empty()) << r.fault;
    ASSERT_EQ(r.minimum, 1);
    ASSERT_EQ(r.line.size(), 1u);
    EXPECT_GT(r.line[0].waitFrames, 0);
    EXPECT_EQ(played(start, r.line).outcome, rules::Outcome::Won);
    rules::LevelState hasty = start;
    ASSERT_TRUE(solve::playPath(hasty, r.line[0].cells, {}));
    for (int f = 0; f < 600 && hasty.outcome == rules::Outcome::Playing; ++f)
        rules::tick(hasty, {});
    EXPECT_EQ(hasty.outcome, rules::Outcome::Lost);
    EXPECT_EQ(hasty.lossCause, atOnce);
}

TEST(TimedWin, APatrolIsCrossedBehindItsBack) {
    // The guard walks the middle row to its right end and back; facing right from its start it
    // sees the whole row, and two cells away it catches a hero that crosses in front of it, so the
    // hero crosses once it has walked past the crossing.
    expectATimedWin(patrolCrossing(), rules::LossCause::Caught);
}

TEST(TimedWin, TheSpikesAreCrossedWhileTheyAreDown) {
    // The spikes are up for 3 s as the level starts, then down for 5 s.
    expectATimedWin(spikesCrossing(), rules::LossCause::Spikes);
}

TEST(TimedWin, AStandingGuardIsPassedBeforeItLooksAgain) {
    // The cage hides the corridor from the guard; once it is open the guard sees through it only
    // when it looks again (every 186 frames), so the exit must be reached before that.
    const rules::LevelState start = pastIntro(standingGuardCorridor());
    solve::Search search(start, {});
    const solve::Report r = search.run();
    ASSERT_TRUE(r.complete) << r.fault;
    ASSERT_EQ(r.minimum, 2);
    EXPECT_EQ(played(start, r.line).outcome, rules::Outcome::Won);
    // Without the guard, the same two moves win at any time; with it, a late second move is seen.
    rules::LevelState slow = played(start, {r.line[0]});
    for (int f = 0; f < 400; ++f)
        rules::tick(slow, {});
    EXPECT_NE(slow.outcome, rules::Outcome::Playing);
}

// Searching for the fewest moves only shares walks between the moments of a wait and drops moves
// onto a cycle already found; the whole search does neither. Both must agree (the patrol's whole
// tree is too large for a test: its fewest moves are worked out by hand above).
TEST(TimedWin, TheFewestMovesAreTheSameWithoutTheWholeTree) {
    for (const rules::LevelInput& in : {spikesCrossing(), standingGuardCorridor()}) {
        const rules::LevelState start = pastIntro(in);
        solve::Limits fewestOnly;
        fewestOnly.wholeTree = false;
        const solve::Report whole = solve::Search(start, {}).run();
        const solve::Report fewest = solve::Search(start, {}, fewestOnly).run();
        ASSERT_TRUE(whole.complete) << whole.fault;
        EXPECT_EQ(fewest.minimum, whole.minimum);
        EXPECT_EQ(played(start, fewest.line).outcome, rules::Outcome::Won);
    }
}

// Without its guard or spikes each of these levels needs as many moves as with them, so the bound
// from the level without them, met by a line played in the real rules, proves the same minimum.
TEST(TimedWin, TheBoundWithoutGuardsAndSpikesIsMetByARealLine) {
    const std::pair<rules::LevelInput, int> levels[] = {
        {patrolCrossing(), 1}, {spikesCrossing(), 1}, {standingGuardCorridor(), 2}};
    for (const auto& [in, minimum] : levels) {
        const rules::LevelState start = pastIntro(in);
        solve::Limits fewestOnly;
        fewestOnly.wholeTree = false;
        const solve::Fewest fewest = solve::proveFewest(start, {}, fewestOnly);
        EXPECT_TRUE(fewest.byBound) << fewest.boundFault;
        EXPECT_EQ(fewest.report.minimum, minimum);
        EXPECT_EQ(fewest.atLeast, minimum);
        EXPECT_EQ(played(start, fewest.report.line).outcome, rules::Outcome::Won);
    }
}

// A guard stops the ice box where the win needs it: pushed right from 19, the box slides along
// the row and stops at 22, in front of the watchman at 23 (facing right, it sees 23-25 and the cell
// below it, 32). From 31 the box is then pushed up onto the fire at 13, which melts, and the way
// to the exit at 4 is open: three moves (the push, the walk round to 31 and the push up, the walk
// out), and no fewer, as each push ends its move. Without the guard the box slides on to 25, from
// where it can never reach the fire, so a level without guards that let no slide stop early would
// have no win at all, and no bound.
rules::LevelInput guardStopsTheIce() {
    rules::LevelInput in = levelOf({"# # # # 9 # # # #", "# # # # 21 # # # #", "# H 4 . . G . . #",
                                    "# . . . . . . . #", "# # # # # # # # #"});
    withGuard(in, dir::kRight, {23, 23});
    return in;
}

TEST(TimedWin, AGuardThatStopsTheIceIsMetByTheBound) {
    const rules::LevelState start = pastIntro(guardStopsTheIce());
    solve::Limits fewestOnly;
    fewestOnly.wholeTree = false;
    const solve::RelaxedBound bound(start, {}, fewestOnly.maxStates);
    ASSERT_TRUE(bound.holds()) << bound.fault();
    EXPECT_EQ(bound.fewest(), 3);
    const solve::Fewest fewest = solve::proveFewest(start, {}, fewestOnly);
    EXPECT_TRUE(fewest.byBound) << fewest.boundFault;
    EXPECT_EQ(fewest.report.minimum, 3);
    ASSERT_EQ(fewest.report.line.size(), 3u);
    EXPECT_EQ(fewest.report.line[0].cells, (std::vector<int>{19, 20}));
    const rules::LevelState won = played(start, fewest.report.line);
    EXPECT_EQ(won.outcome, rules::Outcome::Won);
    // The exact search agrees.
    EXPECT_EQ(solve::Search(start, {}, fewestOnly).run().minimum, 3);
}

// Where a slide may stop as a guard would stop it: in front of a floor cell or a cell of a route,
// not in front of a sliding floor (26) or a trap, where no guard ever stands; and an ice box that
// melts on a fire ends its slide there.
TEST(SlideStops, AreInFrontOfTheCellsAGuardMayHold) {
    struct Case {
        const char* row;
        std::vector<int> path;  // the move, the hero's cell first; its last step pushes the ice
        std::vector<int> route; // cells of a route (no guard on the map)
        std::vector<int> stops; // where the box rests in each stop handed on
    };
    const Case cases[] = {
        {"# H 4 . . . . . #", {10, 11}, {}, {12, 13, 14, 15}},
        {"# H 4 . 26 . . . #", {10, 11}, {}, {13, 14, 15}},
        {"# H 4 . 26 . . . #", {10, 11}, {13}, {12, 13, 14, 15}},
        {"# H 4 . . 21 . . #", {10, 11}, {}, {12}},
        // A walk before the push: the box pushed from 11 rests on 13 or 14 (15 is the slide's end).
        {"# H . 4 . . . # #", {10, 11, 12}, {}, {13, 14}},
    };
    for (const Case& c : cases) {
        const rules::LevelState start = pastIntro(levelOf({"# # # # 9 # # # #", c.row, "# # # # # # # # #"}));
        std::vector<bool> routeCells(static_cast<std::size_t>(start.shape->cellCount()), false);
        for (int id : c.route)
            routeCells[static_cast<std::size_t>(id)] = true;
        std::vector<int> stops;
        solve::forEachSlideStop(start, c.path, {}, routeCells, [&](const rules::LevelState& s) {
            EXPECT_TRUE(rules::idle(s));
            EXPECT_EQ(s.hero.cell, c.path.back());
            for (int id = 0; id < s.shape->cellCount(); ++id)
                if (s.cells[static_cast<std::size_t>(id)].base == cell::kIceBox ||
                    s.cells[static_cast<std::size_t>(id)].top == cell::kIceBox)
                    stops.push_back(id);
        });
        EXPECT_EQ(stops, c.stops) << c.row;
    }
}

TEST(NoWin, WhenTheMovesAreUsedUp) {
    // The switch and the door need two moves; the level allows one.
    const rules::LevelState start =
        pastIntro(levelOf({"# # # # 10 # # # #", "# 11 . . H . . . #", "# # # # # # # # #"}, 1));
    solve::Search search(start, {});
    const solve::Report r = search.run();
    EXPECT_TRUE(r.complete);
    EXPECT_EQ(r.minimum, -1);
    EXPECT_TRUE(r.line.empty());
    EXPECT_EQ(r.deadBoards, r.boards);
}

TEST(Distances, ShrinkByOneAlongTheLineAndCountTheMovesLeft) {
    // Three moves allowed; the win takes two.
    const rules::LevelState start =
        pastIntro(levelOf({"# # # # 9 # # # #", "# # # . 2 . # # #", "# # # # H . # # #"}, 3));
    solve::Search search(start, {});
    const solve::Report r = search.run();
    ASSERT_EQ(r.minimum, 2);
    EXPECT_EQ(search.movesToWin(start, 0), 2);
    rules::LevelState s = start;
    ASSERT_TRUE(solve::playPath(s, r.line[0].cells, {}));
    EXPECT_EQ(search.movesToWin(s, 0), 1);
    // A move spent walking aside leaves one to spare; a second leaves too few.
    rules::LevelState idle = start;
    ASSERT_TRUE(solve::playPath(idle, {22, 23}, {}));
    EXPECT_EQ(search.movesToWin(idle, 0), 2);
    ASSERT_TRUE(solve::playPath(idle, {23, 22}, {}));
    EXPECT_EQ(search.movesToWin(idle, 0), -1);
}

} // namespace
