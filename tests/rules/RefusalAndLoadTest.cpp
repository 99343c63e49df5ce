// What the rules refuse: drawn paths that cannot be a move, and levels that cannot be played.
#include "tests/rules/RulesTestLevels.h"

#include <ostream>

namespace {

using rules::LevelState;
using rules::PathStep;
using rules::Refusal;
using rules_test::levelOf;
using rules_test::loaded;

// The hero at 10 in the middle row; walls and fixtures around it.
LevelState refusalLevel() {
    // The middle row holds cells 9 to 17: the hero at 10, floor at 11, the blocked cell at 12,
    // then codes 10, 25, 27 and 28 at 13 to 16. The rows above and below are open floor, so a path
    // can come at each of them from the side.
    return loaded(levelOf({". . . . . . . . .", ". H . -2 10 25 27 28 .", ". . . . . . . . ."}));
}

struct RefusalCase {
    const char* name;
    Refusal refusal;
    std::vector<PathStep> path;
};

// GoogleTest prints a failing parameter through this operator, so a failure shows the case's name.
std::ostream& operator<<(std::ostream& os, const RefusalCase& c) {
    return os << c.name;
}

// The steps from `from` along the directions "u", "d", "l", "r" (no check of the grid's edges).
std::vector<PathStep> walk(int from, const std::string& directions) {
    std::vector<PathStep> steps;
    for (char d : directions) {
        // Any letter other than u, d or l counts as right.
        const int direction = d == 'u'   ? dir::kUp
                              : d == 'd' ? dir::kDown
                              : d == 'l' ? dir::kLeft
                                         : dir::kRight;
        // A row has nine cells, so up and down change the id by 9. Each step holds the cell
        // entered, not the one left: from 10, "drrru" enters 19, 20, 21, 22 and then 13, the
        // closed door.
        from += direction == dir::kUp ? -9 : direction == dir::kDown ? 9 : direction == dir::kLeft ? -1 : 1;
        steps.push_back(PathStep{from, direction});
    }
    return steps;
}

// clang-format off
const RefusalCase kRefusalCases[] = {
    {"empty path", Refusal::EmptyPath, {}},
    {"first step not beside the hero", Refusal::NotFromHero, {{12, dir::kRight}}},
    {"first step's direction wrong", Refusal::NotFromHero, {{11, dir::kLeft}}},
    {"first step outside the grid", Refusal::NotFromHero, {{-1, dir::kUp}}},
    {"a later step jumps a cell", Refusal::NotAdjacent, {{11, dir::kRight}, {20, dir::kDown}, {22, dir::kRight}}},
    {"a later step outside the grid", Refusal::NotAdjacent, {{1, dir::kUp}, {-8, dir::kUp}}},
    {"no wrapping from the row's end", Refusal::NotAdjacent, {{9, dir::kLeft}, {8, dir::kLeft}}},
    {"straight back", Refusal::Reversal, walk(10, "rl")},
    {"into a blocked cell", Refusal::NeverOnPath, walk(10, "rr")},
    {"through a closed door", Refusal::NeverOnPath, walk(10, "drrru")},
    {"into the wall machine", Refusal::NeverOnPath, walk(10, "urrrrd")},
    {"into an edge fixture", Refusal::NeverOnPath, walk(10, "drrrrru")},
    {"into an invisible wall", Refusal::NeverOnPath, walk(10, "urrrrrrd")},
};
// clang-format on

class Refusals : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(Refusals, ArePlainAndCostNothing) {
    LevelState s = refusalLevel();
    // Comparing the whole state with this copy shows that a refusal changes nothing, the used
    // steps included.
    const LevelState before = s;
    EXPECT_EQ(rules::beginMove(s, GetParam().path), GetParam().refusal);
    EXPECT_EQ(s, before);
}

INSTANTIATE_TEST_SUITE_P(BeginMove, Refusals, ::testing::ValuesIn(kRefusalCases));

TEST(Refusals, AMoveUnderWayIsBusy) {
    LevelState s = refusalLevel();
    // No tick runs between the two calls, so the first move is still under way. Cell 1 is open
    // floor beside the hero, which leaves the running move as the only reason to refuse the second
    // path.
    ASSERT_EQ(rules::beginMoveThrough(s, {10, 11}), Refusal::None);
    EXPECT_EQ(rules::beginMoveThrough(s, {10, 1}), Refusal::Busy);
    // The step is counted when a move begins, and the refused one adds nothing.
    EXPECT_EQ(s.usedSteps, 1);
}

TEST(Refusals, AFinishedPlayIsOver) {
    // With no cage on the map, ending the move on the exit (9) wins at once.
    LevelState s = loaded(levelOf({"H 9 . . . . . . ."}));
    s = rules::playMove(s, {0, 1}, {});
    ASSERT_EQ(s.outcome, rules::Outcome::Won);
    EXPECT_EQ(rules::beginMoveThrough(s, {1, 2}), Refusal::Over);

    LevelState dying = loaded(levelOf({"H 21 . . . . . . ."}));
    dying = rules::playMove(dying, {0, 1}, {});
    // Over must already be the answer while the hero is losing, before the outcome is reported.
    ASSERT_TRUE(dying.heroIsLosing()); // the blow-up still plays: the loss is not reported yet
    EXPECT_EQ(rules::beginMoveThrough(dying, {1, 2}), Refusal::Over);
}

TEST(Refusals, EveryRefusalHasItsText) {
    EXPECT_STREQ(rules::refusalText(Refusal::Reversal), "a step goes straight back");
    EXPECT_STREQ(rules::refusalText(Refusal::NeverOnPath), "a step enters a cell no path enters");
}

// The finger's path: dragging straight back takes the last step off; a wall is never entered.
TEST(DrawnPath, DraggingBackTakesTheLastStepOff) {
    const LevelState s = refusalLevel();
    rules::DrawnPath path;
    ASSERT_TRUE(rules::pressOnHero(s, path));
    EXPECT_TRUE(rules::dragInto(s, path, 11));
    // A refused cell leaves the path as it was, so the next drag still starts from 11 and 20, the
    // cell below it, is a neighbour.
    EXPECT_FALSE(rules::dragInto(s, path, 12)); // blocked
    EXPECT_TRUE(rules::dragInto(s, path, 20));
    EXPECT_TRUE(rules::dragInto(s, path, 11));  // back up: the step down comes off
    EXPECT_FALSE(rules::dragInto(s, path, 13)); // not a neighbour
    // Of all the drags only the first step remains: 20 was added and taken off, while 12 and 13
    // never got in.
    EXPECT_EQ(path.steps, (std::vector<PathStep>{{11, dir::kRight}}));
    LevelState moving = s;
    EXPECT_EQ(rules::beginMove(moving, path.steps), Refusal::None);
    rules::DrawnPath another;
    // A hero whose move has begun cannot start another drawn path.
    EXPECT_FALSE(rules::pressOnHero(moving, another));
}

// The fault is compared as a whole text, so a change of wording in the loader must be made here
// too.
struct LoadCase {
    const char* name;
    rules::LevelInput input;
    const char* fault;
};

std::ostream& operator<<(std::ostream& os, const LoadCase& c) {
    return os << c.name;
}

// One guard in cell 0 facing right, with the given route as its first. The map is a single row, so
// its valid cells are 0 to 8 and a route through 9 leaves the grid.
rules::LevelInput guarded(std::vector<int> route) {
    rules::LevelInput in = levelOf({"G . . . H . . . ."});
    return rules_test::withGuard(in, dir::kRight, std::move(route));
}

// The guard gets a direction but neither a route nor a path id, which withGuard would have added.
rules::LevelInput withoutRoute() {
    rules::LevelInput in = levelOf({"G . . . H . . . ."});
    in.guardDirections = {dir::kRight};
    return in;
}

// Guards, routes and rows are numbered from 1 in these texts, cells from 0. Some maps break two
// rules and fix which one is reported: the twelve rows hold twelve heroes and the empty map holds
// none, yet both expect the fault about the row count.
const LoadCase kLoadCases[] = {
    {"no hero", levelOf({". . . . . . . . ."}), "the map has 0 hero cells; a level has exactly one"},
    {"two heroes", levelOf({"H . . . H . . . ."}), "the map has 2 hero cells; a level has exactly one"},
    {"guard without a route", withoutRoute(), "guard 1 (cell 0) has no route in the level row"},
    {"route leaving the grid", guarded({0, 1, 9}), "guard 1's route 1 leaves the grid at cell 9"},
    {"route of one cell", guarded({0}), "guard 1's route 1 has fewer than two cells"},
    {"too many rows", levelOf(std::vector<std::string>(12, "H . . . . . . . .")),
     "the map has 12 rows; a level has 1 to 11"},
    {"no rows", levelOf({}), "the map has 0 rows; a level has 1 to 11"},
    {"a short row", levelOf({"H . . ."}), "row 1 of the map has 4 cells, not 9"},
    {"no map code", levelOf({"H -3 . . . . . . ."}), "cell 1 has code -3, which is no map code"},
};

class LoadFaults : public ::testing::TestWithParam<LoadCase> {};

TEST_P(LoadFaults, AreOneLineAndGiveNoState) {
    const rules::LoadResult result = rules::load(GetParam().input, {});
    EXPECT_FALSE(result.state.has_value());
    EXPECT_EQ(result.fault, GetParam().fault);
}

INSTANTIATE_TEST_SUITE_P(Load, LoadFaults, ::testing::ValuesIn(kLoadCases));

TEST(Load, AKindPastTheTableIsAFault) {
    rules::LevelInput in = levelOf({"H 8 . . . . . . ."});
    // Eight entries cover kinds 0 to 7, so the cage's kind 8 is the first one past the table.
    in.touchTypes.resize(8);
    EXPECT_EQ(rules::load(in, {}).fault, "cell 1 uses object kind 8, which Info/MapItemInfo.csv lacks");
}

TEST(Load, ElevenRowsAreALevel) {
    std::vector<std::string> rows(11, ". . . . . . . . .");
    // Eleven rows is the most a level may have. The hero stands in the last one, at row 10, column
    // 4: 10 * 9 + 4 = 94, out of 11 * 9 = 99 cells.
    rows[10] = ". . . . H . . . .";
    const rules::LoadResult result = rules::load(levelOf(rows), {});
    // This must stop the test on failure, since the lines below dereference the optional state.
    ASSERT_TRUE(result.state.has_value()) << result.fault;
    EXPECT_EQ(result.state->hero.cell, 94);
    EXPECT_EQ(result.state->shape->cellCount(), 99);
}

} // namespace
