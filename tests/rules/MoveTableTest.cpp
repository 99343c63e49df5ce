// One move into each kind of cell, on the rules alone: where the hero ends, what the grid holds
// afterwards and how the play stands.
#include "tests/rules/RulesTestLevels.h"

#include <ostream>

namespace {

using rules::LevelState;
using rules::LossCause;
using rules::Outcome;
using rules_test::levelOf;
using rules_test::loaded;
using rules_test::run;

struct CellIs {
    int id;
    int base;
    int top = cell::kNothingOnTop;
};

struct MoveCase {
    const char* name;
    std::vector<std::string> rows;
    int framesBefore;                    // the level runs this long before the first move (the spikes' phase)
    std::vector<std::vector<int>> moves; // each a path through cells, the hero's cell first
    int heroCell;
    Outcome outcome;
    LossCause cause;
    std::vector<CellIs> cells;
    int maxSteps = 20;
};

std::ostream& operator<<(std::ostream& os, const MoveCase& c) {
    return os << c.name;
}

const Outcome kPlaying = Outcome::Playing;
const LossCause kNone = LossCause::None;

// Each case: its name and map; the frames the level runs first, the moves, the hero's cell after
// them, the outcome and its cause, cells as they must stand (id, base, top), the step limit.
// The maps are one row of the grid, so a cell's id is its column.
// clang-format off
const MoveCase kMoveCases[] = {
    {"floor walk", {"H . . . . . . . ."},
     0, {{0, 1, 2, 3}}, 3, kPlaying, kNone, {{0, cell::kFloor}, {3, cell::kHero}}},
    {"a pillar stops the hero where it stands", {"H 12 . . . . . . ."},
     0, {{0, 1, 2}}, 0, kPlaying, kNone, {{0, cell::kHero}, {1, 12}}},
    {"a box is pushed one cell and the push ends the move", {"H 2 . . . . . . ."},
     0, {{0, 1, 2, 3}}, 1, kPlaying, kNone, {{1, cell::kHero}, {2, cell::kWoodenBox}, {3, cell::kFloor}}},
    {"a box against a box does not move", {"H 2 2 . . . . . ."},
     0, {{0, 1}}, 0, kPlaying, kNone, {{1, cell::kWoodenBox}, {2, cell::kWoodenBox}}},
    {"a box against a wall does not move", {"H 2 # . . . . . ."},
     0, {{0, 1}}, 0, kPlaying, kNone, {{1, cell::kWoodenBox}}},
    {"a box at the edge of the grid does not move", {". . . . . . . H 2"},
     0, {{7, 8}}, 7, kPlaying, kNone, {{8, cell::kWoodenBox}}},
    {"the heavy box does not move without the pick-up", {"H 3 . . . . . . ."},
     0, {{0, 1}}, 0, kPlaying, kNone, {{1, cell::kHeavyBox}, {2, cell::kFloor}}},
    {"the heavy box moves once the pick-up is taken", {"7 H 3 . . . . . ."},
     0, {{1, 0}, {0, 1, 2}}, 2, kPlaying, kNone, {{0, cell::kFloor}, {2, cell::kHero}, {3, cell::kHeavyBox}}},
    {"the pick-up ends the move on its cell", {"H 7 . . . . . . ."},
     0, {{0, 1, 2, 3}}, 1, kPlaying, kNone, {{1, cell::kHero}}},
    {"the ice box slides on and stops before a box", {"H 4 . . . 2 . . ."},
     0, {{0, 1}}, 1, kPlaying, kNone, {{2, cell::kFloor}, {4, cell::kIceBox}, {5, cell::kWoodenBox}}},
    {"the ice box stops before a wall", {"H 4 . . # . . . ."},
     0, {{0, 1}}, 1, kPlaying, kNone, {{3, cell::kIceBox}, {4, cell::kBlocked}}},
    {"the ice box stops at the edge", {"H 4 . . . . . . ."},
     0, {{0, 1}}, 1, kPlaying, kNone, {{7, cell::kFloor}, {8, cell::kIceBox}}},
    {"the ice box melts on a fire trap and puts it out", {"H 4 . 21 . . . . ."},
     0, {{0, 1}}, 1, kPlaying, kNone, {{2, cell::kFloor}, {3, cell::kFloor}, {4, cell::kFloor}}},
    {"a cage opens and ends the move", {"H . 8 . . . . . ."},
     0, {{0, 1, 2, 3, 4}}, 2, kPlaying, kNone, {{2, cell::kHero}}},
    {"a fire trap blows the hero up", {"H 21 . . . . . . ."},
     0, {{0, 1, 2}}, 1, Outcome::Lost, LossCause::BlownUp, {{1, cell::kFireTrap, cell::kHero}}},
    {"a bomb blows the hero up", {"H 23 . . . . . . ."},
     0, {{0, 1, 2}}, 1, Outcome::Lost, LossCause::BlownUp, {{1, cell::kBomb, cell::kHero}}},
    {"a spin trap spins the hero out", {"H 24 . . . . . . ."},
     0, {{0, 1, 2}}, 1, Outcome::Lost, LossCause::Spun, {}},
    // The spikes catch the figure as it enters: the hero dies before it reaches the cell.
    {"raised spikes kill", {"H 22 . . . . . . ."},
     40, {{0, 1, 2}}, 0, Outcome::Lost, LossCause::Spikes, {}},
    {"lowered spikes are walked over", {"H 22 . . . . . . ."},
     190, {{0, 1, 2}}, 2, kPlaying, kNone, {{1, cell::kSpikes}, {2, cell::kHero}}},
    {"raised spikes refuse a pushed box", {"H 2 22 . . . . . ."},
     40, {{0, 1}}, 0, kPlaying, kNone, {{1, cell::kWoodenBox}, {2, cell::kSpikes}}},
    {"lowered spikes take a pushed box", {"H 2 22 . . . . . ."},
     190, {{0, 1}}, 1, kPlaying, kNone, {{1, cell::kHero}, {2, cell::kSpikes, cell::kWoodenBox}}},
    {"the switch opens the door and the hero stays beside it", {"H 11 . . . . . . 10"},
     0, {{0, 1, 2}}, 0, kPlaying, kNone, {{1, cell::kSwitch}, {8, cell::kExitDoor}}},
    {"a pressure plate stops the hero", {"H 31 . . . . . . ."},
     0, {{0, 1, 2, 3}}, 1, kPlaying, kNone, {{1, cell::kPressurePlate, cell::kHero}}},
    {"the exit with a cage left does not win", {"H . 9 . . . . . 8"},
     0, {{0, 1, 2}}, 2, kPlaying, kNone, {{2, cell::kExitDoor, cell::kHero}}},
    {"the exit with no cage left wins", {"H . 9 . . . . . ."},
     0, {{0, 1, 2}}, 2, Outcome::Won, kNone, {}},
    {"walking through the exit wins nothing", {"H 9 . . . . . . ."},
     0, {{0, 1, 2}}, 2, kPlaying, kNone, {{1, cell::kExitDoor}}},
    {"the last move runs out of moves", {"H . . . . . . . ."},
     0, {{0, 1}}, 1, Outcome::Lost, LossCause::OutOfMoves, {}, 1},
    {"the last move that reaches the exit wins", {"H 9 . . . . . . ."},
     0, {{0, 1}}, 1, Outcome::Won, kNone, {}, 1},
};
// clang-format on

class MoveTable : public ::testing::TestWithParam<MoveCase> {};

TEST_P(MoveTable, EndsWhereTheRulesSay) {
    const MoveCase& c = GetParam();
    LevelState s = loaded(levelOf(c.rows, c.maxSteps));
    run(s, c.framesBefore);
    for (const std::vector<int>& move : c.moves) {
        ASSERT_EQ(rules::beginMoveThrough(s, move), rules::Refusal::None);
        for (int f = 0; f < 600 && !rules::idle(s); ++f)
            rules::tick(s, {});
    }
    run(s, 90); // a fatal figure plays out and the loss is reported
    EXPECT_EQ(s.hero.cell, c.heroCell);
    EXPECT_EQ(s.outcome, c.outcome);
    EXPECT_EQ(s.lossCause, c.cause);
    EXPECT_EQ(s.usedSteps, static_cast<int>(c.moves.size()));
    for (const CellIs& want : c.cells) {
        EXPECT_EQ(s.cells[static_cast<std::size_t>(want.id)].base, want.base) << "base of cell " << want.id;
        EXPECT_EQ(s.cells[static_cast<std::size_t>(want.id)].top, want.top) << "top of cell " << want.id;
    }
}

INSTANTIATE_TEST_SUITE_P(EachKindOfCell, MoveTable, ::testing::ValuesIn(kMoveCases));

// A move is over only once what it set going has come to rest: the next path may be drawn then.
TEST(Idle, WaitsForTheIceBoxToComeToRest) {
    LevelState s = loaded(levelOf({"H 4 . . . . . . ."}));
    ASSERT_EQ(rules::beginMoveThrough(s, {0, 1}), rules::Refusal::None);
    int frames = 0;
    for (; frames < 600 && !rules::idle(s); ++frames)
        rules::tick(s, {});
    EXPECT_EQ(s.cells[8].base, cell::kIceBox);
    // The push (0.7 s, 42 frames) and six cells of slide (0.7 s each) have played.
    EXPECT_EQ(frames, 7 * 42);
}

// The hero walks a cell in 36 frames and ice slides one in 42, so the hero can catch a sliding box:
// it strains against it, and the box slides on to where it stops.
TEST(Idle, AnIceBoxThatStillSlidesIsNotPushed) {
    LevelState s = loaded(levelOf({"H 4 . . . . . . .", ". . . . . . . . ."}));
    ASSERT_EQ(rules::beginMoveThrough(s, {0, 1}), rules::Refusal::None);
    while (!s.canDraw)
        rules::tick(s, {});
    ASSERT_FALSE(rules::idle(s)); // the box still slides
    ASSERT_EQ(rules::beginMoveThrough(s, {1, 2, 3, 4, 5, 6, 7}), rules::Refusal::None);
    int pushes = 0, strains = 0;
    for (int frames = 0; frames < 1200 && !rules::idle(s); ++frames) {
        rules::Events events;
        rules::tick(s, {}, &events);
        for (const rules::Event& e : events) {
            pushes += e.type == rules::Event::kBoxPushed;
            strains += e.type == rules::Event::kHeroStrain;
        }
    }
    ASSERT_TRUE(rules::idle(s));
    EXPECT_EQ(pushes, 0);
    EXPECT_EQ(strains, 1); // the hero caught up with the box
    int iceBoxes = 0;
    for (int id = 0; id < 18; ++id)
        iceBoxes += s.cells[static_cast<std::size_t>(id)].base == cell::kIceBox;
    EXPECT_EQ(iceBoxes, 1);
    EXPECT_EQ(s.cells[8].base, cell::kIceBox);
    EXPECT_EQ(s.objects[0].cell, 8);
    EXPECT_EQ(s.cells[static_cast<std::size_t>(s.hero.cell)].base, cell::kHero);
}

TEST(UsedUp, CagesAndThePickUpAreHidden) {
    LevelState s = loaded(levelOf({"H 8 7 . . . . . 8"}));
    EXPECT_EQ(s.cagesLeft, 2);
    s = rules::playMove(s, {0, 1}, {});
    EXPECT_EQ(s.cagesLeft, 1);
    EXPECT_FALSE(s.objects[0].shown); // the opened cage
    s = rules::playMove(s, {1, 2}, {});
    EXPECT_TRUE(s.hasPickup);
    EXPECT_FALSE(s.objects[static_cast<std::size_t>(s.shape->pickup)].shown);
}

} // namespace
