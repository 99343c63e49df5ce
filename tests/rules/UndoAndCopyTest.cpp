// The state is a value: the undo gives back a saved grid, a copy played on stays equal to the
// original played the same way, and the helper that plays a move works on its own copy.
#include "tests/rules/RulesTestLevels.h"

#include <optional>
#include <sstream>

namespace {

using rules::LevelState;
using rules_test::levelOf;
using rules_test::loaded;
using rules_test::run;
using rules_test::wakeGuards;
using rules_test::withGuard;

TEST(Undo, TwoMovesAndTwoUndosGiveBackTheFirstGrid) {
    const LevelState first = loaded(levelOf({"H 2 . . . . . . ."}));
    LevelState s = rules::playMove(first, {0, 1}, {});
    s = rules::playMove(s, {1, 2}, {});
    ASSERT_EQ(s.cells[3].base, cell::kWoodenBox);
    ASSERT_TRUE(rules::canUndo(s));

    // The prop's effect plays first: the grid goes back when it has played (0.5 s).
    rules::beginUndo(s);
    run(s, 29);
    EXPECT_EQ(s.cells[3].base, cell::kWoodenBox);
    run(s, 1);
    EXPECT_EQ(s.cells[2].base, cell::kWoodenBox);
    EXPECT_EQ(s.hero.cell, 1);
    rules::undoNow(s);

    EXPECT_EQ(s.cells, first.cells);
    EXPECT_EQ(s.hero.cell, 0);
    EXPECT_EQ(s.hero.direction, first.hero.direction);
    EXPECT_EQ(s.objects[0].cell, 1);
    EXPECT_TRUE(s.snapshots.empty());
    EXPECT_FALSE(rules::canUndo(s));
    EXPECT_EQ(s.usedSteps, 2); // the undo gives no moves back
}

TEST(Undo, BringsBackAnOpenedCageAndAMeltedIceBox) {
    const LevelState first = loaded(levelOf({". 8 H 4 . 21 . . ."}));
    LevelState s = rules::playMove(first, {2, 3}, {});
    s = rules::playMove(s, {3, 2, 1}, {});
    ASSERT_EQ(s.cagesLeft, 0);
    ASSERT_EQ(s.cells[5].base, cell::kFloor); // the ice melted on the fire
    rules::undoNow(s);
    rules::undoNow(s);
    EXPECT_EQ(s.cells, first.cells);
    EXPECT_EQ(s.cagesLeft, 1);
    for (const rules::Object& o : s.objects)
        EXPECT_TRUE(o.shown) << "object of kind " << o.kind;
}

// Undoing the move that pressed the switch once shut the door for good while the switch stayed
// spent, so the level could no longer be won. The door opens once and nothing closes it again.
TEST(Undo, KeepsTheDoorOpenedByTheSwitchOpen) {
    LevelState s = loaded(levelOf({". . . . . . . . 10", "H 11 . . . . . . ."}));
    s = rules::playMove(s, {9, 10}, {});
    ASSERT_EQ(s.cells[8].base, cell::kExitDoor);
    rules::undoNow(s);
    EXPECT_EQ(s.cells[8].base, cell::kExitDoor);
    s = rules::playMove(s, {9, 0, 1, 2, 3, 4, 5, 6, 7, 8}, {});
    EXPECT_EQ(s.outcome, rules::Outcome::Won);
}

LevelState guardedLevel() {
    rules::LevelInput in = levelOf({"G . . . . . . . .", "# # # # . # # # #", "H . . . . . . . ."});
    withGuard(in, dir::kRight, {0, 1, 2, 3, 4, 5});
    LevelState s = loaded(in);
    wakeGuards(s);
    return s;
}

TEST(Copy, PlayedTheSameWayStaysEqualFrameByFrame) {
    LevelState original = guardedLevel();
    run(original, 100);
    LevelState copy = original;
    ASSERT_EQ(copy, original);
    // The hero walks into the guard's view and is chased: guards, trail, timers and outcome all
    // take part.
    ASSERT_EQ(rules::beginMoveThrough(original, {18, 19, 20, 21, 22, 13}), rules::Refusal::None);
    ASSERT_EQ(rules::beginMoveThrough(copy, {18, 19, 20, 21, 22, 13}), rules::Refusal::None);
    for (int f = 0; f < 900; ++f) {
        rules::tick(original, {});
        rules::tick(copy, {});
        ASSERT_EQ(copy, original) << "frame " << original.frame;
    }
    EXPECT_EQ(original.outcome, rules::Outcome::Lost);
    EXPECT_EQ(original.lossCause, rules::LossCause::Caught);
}

TEST(Copy, PlayingACopyLeavesTheOriginalAlone) {
    const LevelState original = guardedLevel();
    LevelState copy = original;
    ASSERT_EQ(rules::beginMoveThrough(copy, {18, 19}), rules::Refusal::None);
    run(copy, 60);
    EXPECT_NE(copy, original);
    EXPECT_EQ(original.hero.cell, 18);
    EXPECT_EQ(original.usedSteps, 0);
    EXPECT_EQ(original.cells[18].base, cell::kHero);
}

TEST(PlayMove, LeavesItsArgumentUntouched) {
    const LevelState before = guardedLevel();
    LevelState argument = before;
    const LevelState after = rules::playMove(argument, {18, 19, 20}, {});
    EXPECT_EQ(argument, before);
    EXPECT_EQ(after.hero.cell, 20);
    EXPECT_EQ(after.usedSteps, 1);
    EXPECT_TRUE(rules::idle(after));
    EXPECT_NE(after, before);
}

TEST(PlayMove, AStateOfARefusedPathComesBackUnchanged) {
    const LevelState before = guardedLevel();
    EXPECT_EQ(rules::playMove(before, {18, 9}, {}), before); // 9 is a wall
}

// The lists of objects by kind stand in the shape the copies share: a copy that outlives the state
// it was made from still finds them.
TEST(Copy, OutlivesItsOriginalWithTheObjectsByKind) {
    std::optional<LevelState> original = loaded(levelOf({"H 21 . 21 . 22 . . 31"}));
    const LevelState copy = *original;
    original.reset();
    EXPECT_EQ(copy.shape->fireTraps, (std::vector<int>{0, 1}));
    EXPECT_EQ(copy.shape->spikes, (std::vector<int>{2}));
    EXPECT_EQ(copy.shape->plates, (std::vector<int>{3}));
}

// A guard's lines of cells compare and print as lists of cells do, as the level's twin checks them.
TEST(CellLine, ComparesAndPrintsAsAListOfCells) {
    rules::CellLine line;
    for (int id : {12, 13, 14})
        line.push_back(id);
    EXPECT_TRUE(line == (std::vector<int>{12, 13, 14}));
    EXPECT_FALSE(line == (std::vector<int>{12, 13}));
    EXPECT_FALSE(line == (std::vector<int>{12, 13, 15}));
    rules::CellLine other = line;
    EXPECT_EQ(other, line);
    other.clear();
    other.push_back(12);
    EXPECT_NE(other, line);
    std::ostringstream text;
    text << line;
    EXPECT_EQ(text.str(), "[12 13 14]");
}

// A guard's look asks its lines whether they hold the hero's cell: by the cells' marks for the
// grid's numbers, by looking for any other.
TEST(CellLine, HoldsExactlyTheCellsPushedSinceItWasCleared) {
    rules::CellLine line;
    for (int id : {0, 63, 64, 98, -1, 500})
        line.push_back(id);
    for (int id : {0, 63, 64, 98, -1, 500})
        EXPECT_TRUE(line.contains(id)) << id;
    for (int id : {1, 62, 65, 97, 127, 128, -2, 501})
        EXPECT_FALSE(line.contains(id)) << id;
    line.clear();
    for (int id : {0, 63, 64, 98, -1, 500})
        EXPECT_FALSE(line.contains(id)) << id;
    line.push_back(64);
    EXPECT_TRUE(line.contains(64));
    EXPECT_FALSE(line.contains(0));
}

// The view redraws a guard's sight only when its lines' marks change: the marks are which cells
// of the grid a line holds, whatever their order, and nothing else.
TEST(CellLine, MarksAreTheCellsOfTheGridHeld) {
    auto lineOf = [](std::initializer_list<int> cells) {
        rules::CellLine line;
        for (int id : cells)
            line.push_back(id);
        return line;
    };
    const rules::CellLine line = lineOf({12, 13, 70});
    EXPECT_EQ(line.marks(), lineOf({70, 12, 13}).marks());
    EXPECT_NE(line.marks(), lineOf({12, 13}).marks());
    EXPECT_NE(line.marks(), lineOf({12, 13, 71}).marks());
    EXPECT_EQ(line.marks(), lineOf({12, 13, 70, -1, 500}).marks()); // no cell of a grid
    rules::CellLine emptied = line;
    emptied.clear();
    EXPECT_EQ(emptied.marks(), rules::CellLine().marks());
    EXPECT_EQ((rules::CellLine::Marks{std::uint64_t{3} << 12, std::uint64_t{1} << 6}), line.marks());
}

} // namespace
