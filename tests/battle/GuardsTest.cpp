// Guards: patrol timing, what they see, the chase along the trail, the leap and the catch, the
// walk back, and the blizzard's freeze.
#include "tests/battle/BattleFixture.h"

namespace {

// Level 5: one guard at 19 facing right, route 19-23 along row 2; the hero far away at 44.
// Level 6: the same guard, with a box at 22 on its route; the hero at 24 behind the box.
// Level 7: the guard at 19 facing right, the hero at the far end of its row (26).
// Level 9: the guard at 19, the hero at 23 in its row, a pressure plate at 41.

} // namespace

TEST_F(BattleTest, APatrolStandsAtEachEndAndWalksACellEveryPointSixSeconds) {
    start(5);
    MapGuard* g = guard();
    EXPECT_TRUE(battle->guardsActive);
    // The intro has just ended; the guard stands 2.5 s at the start of its route.
    std::vector<std::pair<int, int>> arrivals; // (frame after the intro, cell)
    int last = g->getGeziID();
    for (int f = 1; f <= 700 && arrivals.size() < 6; ++f) {
        frames(1);
        if (g->getGeziID() != last) {
            last = g->getGeziID();
            arrivals.emplace_back(f, last);
        }
    }
    // 150 frames of standing, then one frame to start and 36 per cell; 150 more at the end.
    const std::vector<std::pair<int, int>> expected = {{186, 20}, {223, 21}, {260, 22},
                                                       {297, 23}, {483, 22}, {520, 21}};
    EXPECT_EQ(arrivals, expected);
    EXPECT_EQ(g->getDirection(), 2);
    EXPECT_EQ(g->getActionID(), 0);
}

TEST_F(BattleTest, ABlockedGuardWaitsAndTurnsBack) {
    start(6);
    MapGuard* g = guard();
    ASSERT_TRUE(harness->until([&] { return g->getGeziID() == 21; }, 6));
    frames(1);
    EXPECT_EQ(g->getActionID(), 3); // the box in 22 stops it
    EXPECT_EQ(g->getNextGeziID(), 22);
    frames(148);
    EXPECT_EQ(g->getGeziID(), 21);
    ASSERT_TRUE(harness->until([&] { return g->getGeziID() == 20; }, 1));
    EXPECT_EQ(g->getDirection(), 2);
    EXPECT_EQ(g->state, 0); // it never saw the hero behind the box
}

TEST_F(BattleTest, AGuardSeesStraightAheadAcrossEmptyFloor) {
    start(5);
    MapGuard* g = guard();
    EXPECT_EQ(g->sightCells, std::vector<int>({}));
    frames(1);
    EXPECT_EQ(g->sightCells, std::vector<int>({19, 20, 21, 22, 23, 24, 25, 26}));
    EXPECT_EQ(g->sideCells, std::vector<int>({10, 28}));
    drag({44, 35, 26}); // into the guard's row
    ASSERT_TRUE(harness->until([&] { return g->state == 1; }, 2));
    EXPECT_TRUE(logged(" fa xian hero !!!!! "));
    EXPECT_EQ(battle->heroNextGeziID, 26);
    EXPECT_EQ(g->trail, std::vector<int>({19, 20, 21, 22, 23, 24, 25, 26}));
}

TEST_F(BattleTest, AStandingGuardWatchesItsSidesAndAWalkingOneOnlyAhead) {
    for (bool standing : {true, false}) {
        start(5);
        MapGuard* g = guard();
        battle->guardsActive = false; // the hero goes beside the guard's start unseen
        drag({44, 43, 42, 41, 40, 39, 38, 37});
        ASSERT_TRUE(untilIdle());
        battle->guardsActive = true;
        auto ready = [&] {
            return standing ? g->getActionID() == 3 : g->getActionID() == 0 && g->getStage() == -1;
        };
        ASSERT_TRUE(harness->until(ready, 4));
        drag({37, 28});
        frames(5);
        EXPECT_EQ(g->state, standing ? 1 : 0) << (standing ? "standing" : "walking");
        if (standing) {
            EXPECT_EQ(g->trail, std::vector<int>({28}));
        }
    }
}

TEST_F(BattleTest, AChasingGuardRunsAlongTheTrailAndLeapsOnTheHeroWhoThenDies) {
    start(7);
    MapGuard* g = guard();
    frames(1);
    ASSERT_EQ(g->state, 1);
    EXPECT_EQ(g->trail, std::vector<int>({19, 20, 21, 22, 23, 24, 25, 26}));
    drag({26, 35, 44}); // the hero flees; the trail follows it
    EXPECT_EQ(g->trail.back(), 35);
    ASSERT_TRUE(harness->until([&] { return g->getGeziID() == 20; }, 2));
    const std::uint64_t atFirst = harness->dump()["frame"].get<std::uint64_t>();
    ASSERT_TRUE(harness->until([&] { return g->getGeziID() == 21; }, 2));
    EXPECT_EQ(harness->dump()["frame"].get<std::uint64_t>() - atFirst, 30u); // 0.5 s a cell
    EXPECT_EQ(g->getActionID(), 1);
    EXPECT_EQ(g->trail, std::vector<int>({19, 20, 21, 22, 23, 24, 25, 26, 35, 44}));
    ASSERT_TRUE(harness->until([&] { return g->getGeziID() == 35; }, 5));
    ASSERT_TRUE(harness->until([&] { return battle->heroAction == 1; }, 1));
    EXPECT_EQ(g->getGeziID(), 44); // it took the hero's cell as its leap began
    EXPECT_EQ(g->getActionID(), 2);
    EXPECT_EQ(g->state, 1);
    // The loss is reported once the dying animation has played out.
    frames(50);
    EXPECT_EQ(shownKind(), -1);
    EXPECT_FALSE(battle->loseShown);
    ASSERT_TRUE(harness->until([this] { return shownKind() == 3; }, 0.3));
    EXPECT_TRUE(logged("Game Loser!!!"));
}

TEST_F(BattleTest, AChaseStoppedByTheHeroOnAnObjectWalksTheTrailBack) {
    start(9);
    MapGuard* g = guard();
    frames(1);
    ASSERT_EQ(g->state, 1);
    drag({23, 32, 41}); // the hero escapes onto the plate
    ASSERT_TRUE(untilIdle());
    EXPECT_EQ(g->trail, std::vector<int>({19, 20, 21, 22, 23, 32, 41}));
    ASSERT_TRUE(harness->until([&] { return g->getGeziID() == 32; }, 5));
    frames(2);
    EXPECT_EQ(g->getActionID(), 3); // the plate's cell holds something other than floor
    frames(148);
    EXPECT_EQ(g->state, 2);
    ASSERT_TRUE(harness->until([&] { return g->state == 0; }, 6));
    EXPECT_EQ(g->getGeziID(), 20); // the return ends on the trail's second cell
    EXPECT_TRUE(g->trail.empty());
    EXPECT_EQ(battle->heroAction, 5); // never caught
}

// A chasing guard that has walked to the end of its trail while the hero is elsewhere (here: the
// hero's last two moves were undone) would stand there for good; it goes on once the trail grows.
TEST_F(BattleTest, AChasingGuardAtTheEndOfItsTrailGoesOnWhenTheTrailGrows) {
    start(7);
    MapGuard* g = guard();
    drag({26, 35});
    ASSERT_TRUE(untilIdle());
    drag({35, 44});
    ASSERT_TRUE(untilIdle());
    ASSERT_TRUE(harness->until([&] { return g->getGeziID() == 35; }, 5));
    battle->restoreLastSnapshot();
    battle->restoreLastSnapshot();
    ASSERT_EQ(battle->heroGeziID, 26);
    ASSERT_TRUE(harness->until([&] { return g->getGeziID() == 44; }, 1));
    frames(120);
    EXPECT_EQ(g->getGeziID(), 44);
    EXPECT_EQ(g->state, 1);
    EXPECT_EQ(battle->heroAction, 5);
    drag({26, 17});
    ASSERT_TRUE(harness->until([this] { return battle->heroAction == 1; }, 3));
    EXPECT_EQ(g->getGeziID(), 17);
}

TEST_F(BattleTest, TheBlizzardFreezesAStandingGuardAtOnceAndItThawsAfterThreeMoves) {
    start(5);
    MapGuard* g = guard();
    frames(1);
    ASSERT_EQ(g->getActionID(), 3);
    InfoVector::getInstance()->setTouchOn(false); // the HUD closes the gate when the prop is pressed
    battle->playBaoFengXue(0);
    frames(1);
    EXPECT_TRUE(g->isFrozen);
    EXPECT_EQ(g->state, -1);
    EXPECT_EQ(g->savedState, 0);
    EXPECT_EQ(g->getSkeleton()->getTimeScale(), 0);
    engine::SkeletonAnimation* ice = battle->iceEffects.at(0);
    EXPECT_TRUE(ice->isVisible());
    EXPECT_EQ(ice->getPosition(), engine::Vec2(g->getPositionX(), g->getPositionY() - 35));
    frames(120);
    EXPECT_FALSE(battle->freezeWindow);
    EXPECT_TRUE(InfoVector::getInstance()->getTouchOn());
    frames(300);
    EXPECT_EQ(g->getGeziID(), 19); // frozen guards neither move nor see
    for (int move = 1; move <= 3; ++move) {
        EXPECT_TRUE(g->isFrozen) << "before move " << move;
        drag(move % 2 ? std::vector<int>{44, 43} : std::vector<int>{43, 44});
        ASSERT_TRUE(untilIdle());
    }
    EXPECT_FALSE(g->isFrozen);
    EXPECT_EQ(g->state, 0);
    EXPECT_FALSE(ice->isVisible());
    EXPECT_EQ(g->getSkeleton()->getTimeScale(), 1);
    ASSERT_TRUE(harness->until([&] { return g->getGeziID() == 20; }, 4)); // it carries on
}

TEST_F(BattleTest, AWalkingGuardFreezesWhenItArrivesWithinTheBlizzardsTwoSeconds) {
    start(5);
    MapGuard* g = guard();
    ASSERT_TRUE(harness->until([&] { return g->getStage() == -1 && g->getActionID() == 0; }, 4));
    battle->playBaoFengXue(0);
    frames(5);
    EXPECT_FALSE(g->isFrozen);
    ASSERT_TRUE(harness->until([&] { return g->getGeziID() == 20; }, 1));
    EXPECT_TRUE(g->isFrozen);
}

TEST_F(BattleTest, AGuardFrozenDuringAChaseWalksBackWhenItThaws) {
    start(7);
    MapGuard* g = guard();
    frames(1);
    ASSERT_EQ(g->state, 1);
    drag({26, 17, 8});
    battle->playBaoFengXue(0);
    ASSERT_TRUE(harness->until([&] { return g->isFrozen; }, 1));
    EXPECT_EQ(g->savedState, 1);
    EXPECT_EQ(g->getGeziID(), 20);
    ASSERT_TRUE(untilIdle());
    const std::size_t trailLength = g->trail.size();
    for (const auto& cells : {std::vector<int>{8, 7}, std::vector<int>{7, 6}}) {
        drag(cells);
        ASSERT_TRUE(untilIdle());
    }
    EXPECT_EQ(g->trail.size(), trailLength); // a frozen guard's trail does not grow
    EXPECT_FALSE(g->isFrozen);
    EXPECT_EQ(g->state, 2);
    ASSERT_TRUE(harness->until([&] { return g->state == 0; }, 3));
    EXPECT_EQ(g->getGeziID(), 20);
}
