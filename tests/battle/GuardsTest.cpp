// Guards: patrol timing, what they see, the chase along the trail, the leap and the catch, the
// walk back, and the blizzard's freeze; on the rule-test levels and, frame by frame, on the levels
// of the "guards" pack (GuardLevels).
#include "tests/battle/BattleFixture.h"

#include "game/screens/GameBalanceLayer.h"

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
    int last = ruleOf(g).cell;
    for (int f = 1; f <= 700 && arrivals.size() < 6; ++f) {
        frames(1);
        if (ruleOf(g).cell != last) {
            last = ruleOf(g).cell;
            arrivals.emplace_back(f, last);
        }
    }
    // 150 frames of standing, then one frame to start and 36 per cell; 150 more at the end.
    const std::vector<std::pair<int, int>> expected = {{186, 20}, {223, 21}, {260, 22},
                                                       {297, 23}, {483, 22}, {520, 21}};
    EXPECT_EQ(arrivals, expected);
    EXPECT_EQ(g->getDirection(), 2);
    EXPECT_EQ(g->getActionID(), MapGuard::kWalk);
}

TEST_F(BattleTest, ABlockedGuardWaitsAndTurnsBack) {
    start(6);
    MapGuard* g = guard();
    ASSERT_TRUE(harness->until([&] { return ruleOf(g).cell == 21; }, 6));
    frames(1);
    EXPECT_EQ(g->getActionID(), MapGuard::kStand); // the box in 22 stops it
    EXPECT_EQ(ruleOf(g).next, 22);
    frames(148);
    EXPECT_EQ(ruleOf(g).cell, 21);
    ASSERT_TRUE(harness->until([&] { return ruleOf(g).cell == 20; }, 1));
    EXPECT_EQ(g->getDirection(), 2);
    EXPECT_EQ(ruleOf(g).state, 0); // it never saw the hero behind the box
}

TEST_F(BattleTest, AGuardSeesStraightAheadAcrossEmptyFloor) {
    start(5);
    MapGuard* g = guard();
    EXPECT_EQ(ruleOf(g).sight, std::vector<int>({}));
    frames(1);
    EXPECT_EQ(ruleOf(g).sight, std::vector<int>({19, 20, 21, 22, 23, 24, 25, 26}));
    EXPECT_EQ(ruleOf(g).sides, std::vector<int>({10, 28}));
    drag({44, 35, 26}); // into the guard's row
    ASSERT_TRUE(harness->until([&] { return ruleOf(g).state == 1; }, 2));
    EXPECT_EQ(battle->spottedCount, 1);
    EXPECT_EQ(battle->heroNextGeziID, 26);
    EXPECT_EQ(ruleOf(g).trail, std::vector<int>({19, 20, 21, 22, 23, 24, 25, 26}));
}

TEST_F(BattleTest, AStandingGuardWatchesItsSidesAndAWalkingOneOnlyAhead) {
    for (bool standing : {true, false}) {
        start(5);
        MapGuard* g = guard();
        rulesState().guardsActive = false;
        drag({44, 43, 42, 41, 40, 39, 38, 37});
        ASSERT_TRUE(untilIdle());
        rulesState().guardsActive = true;
        auto ready = [&] {
            return standing ? g->getActionID() == 3 : g->getActionID() == 0 && ruleOf(g).stage == -1;
        };
        ASSERT_TRUE(harness->until(ready, 4));
        drag({37, 28});
        frames(5);
        EXPECT_EQ(ruleOf(g).state, standing ? 1 : 0) << (standing ? "standing" : "walking");
        if (standing) {
            EXPECT_EQ(ruleOf(g).trail, std::vector<int>({28}));
        }
    }
}

TEST_F(BattleTest, AChasingGuardRunsAlongTheTrailAndLeapsOnTheHeroWhoThenDies) {
    start(7);
    MapGuard* g = guard();
    frames(1);
    ASSERT_EQ(ruleOf(g).state, 1);
    EXPECT_EQ(ruleOf(g).trail, std::vector<int>({19, 20, 21, 22, 23, 24, 25, 26}));
    drag({26, 35, 44}); // the hero flees; the trail follows it
    EXPECT_EQ(ruleOf(g).trail.back(), 35);
    ASSERT_TRUE(harness->until([&] { return ruleOf(g).cell == 20; }, 2));
    const std::uint64_t atFirst = harness->dump()["frame"].get<std::uint64_t>();
    ASSERT_TRUE(harness->until([&] { return ruleOf(g).cell == 21; }, 2));
    EXPECT_EQ(harness->dump()["frame"].get<std::uint64_t>() - atFirst, 30u); // 0.5 s a cell
    EXPECT_EQ(g->getActionID(), MapGuard::kRun);
    EXPECT_EQ(ruleOf(g).trail, std::vector<int>({19, 20, 21, 22, 23, 24, 25, 26, 35, 44}));
    ASSERT_TRUE(harness->until([&] { return ruleOf(g).cell == 35; }, 5));
    ASSERT_TRUE(harness->until([&] { return battle->heroAction == 1; }, 1));
    EXPECT_EQ(ruleOf(g).cell, 44); // it took the hero's cell as its leap began
    EXPECT_EQ(g->getActionID(), MapGuard::kLeap);
    EXPECT_EQ(ruleOf(g).state, 1);
    // The loss is reported once the dying animation has played out.
    frames(50);
    EXPECT_EQ(shownKind(), -1);
    EXPECT_FALSE(battle->loseShown);
    ASSERT_TRUE(harness->until([this] { return shownKind() == 3; }, 0.3));
    auto* balance = dynamic_cast<GameBalanceLayer*>(battle->getChildByTag(GameBattleLayer::balanceLayerTag));
    ASSERT_NE(balance, nullptr);
    EXPECT_EQ(balance->getShownKinds(), std::vector<int>({GameBalanceLayer::kLoss}));
}

TEST_F(BattleTest, AChaseStoppedByTheHeroOnAnObjectWalksTheTrailBack) {
    start(9);
    MapGuard* g = guard();
    frames(1);
    ASSERT_EQ(ruleOf(g).state, 1);
    drag({23, 32, 41}); // the hero escapes onto the plate
    ASSERT_TRUE(untilIdle());
    EXPECT_EQ(ruleOf(g).trail, std::vector<int>({19, 20, 21, 22, 23, 32, 41}));
    ASSERT_TRUE(harness->until([&] { return ruleOf(g).cell == 32; }, 5));
    frames(2);
    EXPECT_EQ(g->getActionID(), MapGuard::kStand); // the plate's cell holds something other than floor
    frames(148);
    EXPECT_EQ(ruleOf(g).state, 2);
    ASSERT_TRUE(harness->until([&] { return ruleOf(g).state == 0; }, 6));
    EXPECT_EQ(ruleOf(g).cell, 20); // the return ends on the trail's second cell
    EXPECT_TRUE(ruleOf(g).trail.empty());
    EXPECT_EQ(battle->heroAction, kHeroStand); // never caught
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
    ASSERT_TRUE(harness->until([&] { return ruleOf(g).cell == 35; }, 5));
    battle->restoreLastSnapshot();
    battle->restoreLastSnapshot();
    ASSERT_EQ(battle->heroGeziID, 26);
    ASSERT_TRUE(harness->until([&] { return ruleOf(g).cell == 44; }, 1));
    frames(120);
    EXPECT_EQ(ruleOf(g).cell, 44);
    EXPECT_EQ(ruleOf(g).state, 1);
    EXPECT_EQ(battle->heroAction, kHeroStand);
    drag({26, 17});
    ASSERT_TRUE(harness->until([this] { return battle->heroAction == 1; }, 3));
    EXPECT_EQ(ruleOf(g).cell, 17);
}

TEST_F(BattleTest, TheBlizzardFreezesAStandingGuardAtOnceAndItThawsAfterThreeMoves) {
    start(5);
    MapGuard* g = guard();
    frames(1);
    ASSERT_EQ(g->getActionID(), MapGuard::kStand);
    InfoVector::getInstance()->setTouchOn(false); // the HUD closes the gate when the prop is pressed
    battle->playBaoFengXue(0);
    frames(1);
    EXPECT_TRUE(ruleOf(g).frozen);
    EXPECT_EQ(ruleOf(g).state, -1);
    EXPECT_EQ(ruleOf(g).savedState, 0);
    EXPECT_EQ(g->getSkeleton()->getTimeScale(), 0);
    engine::SkeletonAnimation* ice = battle->iceEffects.at(0);
    EXPECT_TRUE(ice->isVisible());
    EXPECT_EQ(ice->getPosition(), engine::Vec2(g->getPositionX(), g->getPositionY() - 35));
    frames(120);
    EXPECT_FALSE(battle->freezeWindow);
    EXPECT_TRUE(InfoVector::getInstance()->getTouchOn());
    frames(300);
    EXPECT_EQ(ruleOf(g).cell, 19); // frozen guards neither move nor see
    for (int move = 1; move <= 3; ++move) {
        EXPECT_TRUE(ruleOf(g).frozen) << "before move " << move;
        drag(move % 2 ? std::vector<int>{44, 43} : std::vector<int>{43, 44});
        ASSERT_TRUE(untilIdle());
    }
    EXPECT_FALSE(ruleOf(g).frozen);
    EXPECT_EQ(ruleOf(g).state, 0);
    EXPECT_FALSE(ice->isVisible());
    EXPECT_EQ(g->getSkeleton()->getTimeScale(), 1);
    ASSERT_TRUE(harness->until([&] { return ruleOf(g).cell == 20; }, 4)); // it carries on
}

TEST_F(BattleTest, AWalkingGuardFreezesWhenItArrivesWithinTheBlizzardsTwoSeconds) {
    start(5);
    MapGuard* g = guard();
    ASSERT_TRUE(harness->until([&] { return ruleOf(g).stage == -1 && g->getActionID() == 0; }, 4));
    battle->playBaoFengXue(0);
    frames(5);
    EXPECT_FALSE(ruleOf(g).frozen);
    ASSERT_TRUE(harness->until([&] { return ruleOf(g).cell == 20; }, 1));
    EXPECT_TRUE(ruleOf(g).frozen);
}

TEST_F(BattleTest, AGuardFrozenDuringAChaseWalksBackWhenItThaws) {
    start(7);
    MapGuard* g = guard();
    frames(1);
    ASSERT_EQ(ruleOf(g).state, 1);
    drag({26, 17, 8});
    battle->playBaoFengXue(0);
    ASSERT_TRUE(harness->until([&] { return ruleOf(g).frozen; }, 1));
    EXPECT_EQ(ruleOf(g).savedState, 1);
    EXPECT_EQ(ruleOf(g).cell, 20);
    ASSERT_TRUE(untilIdle());
    const std::size_t trailLength = ruleOf(g).trail.size();
    for (const auto& cells : {std::vector<int>{8, 7}, std::vector<int>{7, 6}}) {
        drag(cells);
        ASSERT_TRUE(untilIdle());
    }
    EXPECT_EQ(ruleOf(g).trail.size(), trailLength); // a frozen guard's trail does not grow
    EXPECT_FALSE(ruleOf(g).frozen);
    EXPECT_EQ(ruleOf(g).state, 2);
    ASSERT_TRUE(harness->until([&] { return ruleOf(g).state == 0; }, 3));
    EXPECT_EQ(ruleOf(g).cell, 20);
}

TEST_F(GuardLevels, TheFirstLevelNeverLetsItsGuardLooseEvenWithTheHeroInSight) {
    begin(1);
    frames(900);
    MapGuard* g = guard();
    EXPECT_FALSE(battle->guardsActive);
    EXPECT_EQ(ruleOf(g).cell, 19);
    EXPECT_EQ(ruleOf(g).state, 0);
    EXPECT_TRUE(ruleOf(g).trail.empty());
    EXPECT_EQ(battle->heroAction, kHeroStand);
    drag({22, 21}); // right under its nose
    ASSERT_TRUE(untilIdle());
    frames(300);
    EXPECT_EQ(ruleOf(g).state, 0);
    EXPECT_EQ(ruleOf(g).cell, 19);
}

TEST_F(GuardLevels, APatrolAlongABentRouteTurnsAtEachCornerAndStandsAtEachEnd) {
    begin(2);
    MapGuard* g = guard();
    EXPECT_EQ(g->getLocalZOrder(), 7); // row 1
    // (frame, cell, direction) of each arrival: 150 frames standing at an end, then a frame to
    // decide, a frame to set off and 36 frames of walking per cell.
    using Arrival = std::tuple<int, int, int>;
    const std::vector<Arrival> expected = {{186, 19, 1}, {223, 28, 1}, {260, 29, 3}, {297, 30, 3},
                                           {483, 29, 2}, {520, 28, 2}, {557, 19, 0}, {594, 10, 0}};
    std::vector<Arrival> arrivals;
    int last = ruleOf(g).cell;
    while (sinceStart() < 600) {
        frames(1);
        if (sinceStart() == 149) {
            EXPECT_EQ(g->getActionID(), MapGuard::kStand);
            EXPECT_EQ(g->getLocalZOrder(), 7);
        }
        if (sinceStart() == 150) {
            // Setting off downwards it is drawn in front of the row it walks into, at once.
            EXPECT_EQ(g->getActionID(), MapGuard::kWalk);
            EXPECT_EQ(g->getLocalZOrder(), 10);
        }
        if (sinceStart() == 446) {
            EXPECT_EQ(g->getActionID(), MapGuard::kStand) << "still standing at the end";
        }
        if (sinceStart() == 447) {
            EXPECT_EQ(g->getActionID(), MapGuard::kWalk);
            EXPECT_EQ(g->getDirection(), 2);
        }
        if (ruleOf(g).cell != last) {
            last = ruleOf(g).cell;
            arrivals.emplace_back(sinceStart(), last, g->getDirection());
        }
    }
    EXPECT_EQ(arrivals, expected);
    EXPECT_EQ(g->getLocalZOrder(), 7);
    EXPECT_EQ(ruleOf(g).patrolIndex, 0);
}

TEST_F(GuardLevels, AGuardWhoseFirstStepIsBlockedTurnsToLookAtItAndWaitsAgain) {
    begin(3);
    MapGuard* g = guard();
    frames(1);
    EXPECT_EQ(ruleOf(g).sight, std::vector<int>({19, 18})); // facing left, away from the box
    EXPECT_EQ(ruleOf(g).sides, std::vector<int>({10, 28}));
    runTo(149);
    EXPECT_EQ(g->getDirection(), 2);
    runTo(150);
    EXPECT_EQ(g->getDirection(), 3);
    EXPECT_EQ(ruleOf(g).cell, 19);
    EXPECT_EQ(ruleOf(g).patrolIndex, 0);
    EXPECT_EQ(ruleOf(g).stage, 0);
    runTo(151);
    EXPECT_EQ(ruleOf(g).stage, -1); // standing out a second wait at its start
    EXPECT_EQ(g->getActionID(), MapGuard::kStand);
    EXPECT_EQ(ruleOf(g).sight, std::vector<int>({19})); // the box blocks its view
    runTo(900);
    EXPECT_EQ(ruleOf(g).cell, 19);
    EXPECT_EQ(g->getDirection(), 3);
    EXPECT_EQ(ruleOf(g).state, 0);
}

TEST_F(GuardLevels, AHeroBehindAWalkingGuardIsUnseenUntilTheGuardTurnsAtItsEnd) {
    begin(4);
    MapGuard* g = guard();
    runTo(300); // the guard stands at 23, the end of its route, facing right
    ASSERT_EQ(ruleOf(g).cell, 23);
    drag({40, 31, 22}); // onto its route, behind it
    ASSERT_TRUE(untilIdle());
    ASSERT_EQ(battle->heroGeziID, 22);
    ASSERT_LT(sinceStart(), 447);
    EXPECT_EQ(ruleOf(g).state, 0);
    runTo(447); // the end of the wait: the way back is taken by the hero
    EXPECT_EQ(g->getDirection(), 2);
    EXPECT_EQ(ruleOf(g).cell, 23);
    EXPECT_EQ(ruleOf(g).patrolIndex, 4);
    EXPECT_EQ(ruleOf(g).state, 0);
    runTo(448); // standing at its end again, now facing the hero
    EXPECT_EQ(ruleOf(g).state, 1);
    EXPECT_EQ(ruleOf(g).trail, std::vector<int>({23, 22}));
    runTo(450); // a frame on its own cell, then the leap into the hero's
    EXPECT_EQ(ruleOf(g).cell, 22);
    EXPECT_EQ(g->getActionID(), MapGuard::kLeap);
    EXPECT_EQ(battle->heroAction, kHeroDie);
}

struct SightCase {
    const char* what;
    std::vector<int> path; // from the hero's start at 53
    int seenBy;            // the guard that gives chase, or -1
};

TEST_F(GuardLevels, AGuardSeesAlongEmptyFloorButNotPastABoxNorAHeroOnTheExitDoor) {
    const SightCase cases[] = {
        {"onto the exit door at the end of a clear row", {53, 44, 35, 26}, -1},
        {"into the clear row beside the door", {53, 44, 35, 34, 25}, 0},
        {"behind the box", {53, 52, 51, 50, 49, 40}, -1},
        {"between the guard and the box", {53, 52, 51, 50, 49, 48, 47, 38}, 1},
    };
    for (const SightCase& c : cases) {
        begin(5);
        drag(c.path);
        ASSERT_TRUE(untilIdle()) << c.what;
        frames(2);
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(ruleOf(guard(i)).state, i == c.seenBy ? 1 : 0) << c.what << ", guard " << i;
    }
}

TEST_F(GuardLevels, AGuardThatSeesTheHeroTwoCellsAheadRunsAndLeapsAndTheLossFollowsTheDeath) {
    begin(6);
    MapGuard* g = guard();
    drag({39, 30, 21});
    ASSERT_TRUE(harness->until([this] { return battle->heroNextGeziID == 21; }, 2));
    t0 = frameNow(); // the frame on which the hero set off into 21
    EXPECT_EQ(ruleOf(g).state, 0);
    runTo(1);
    EXPECT_EQ(ruleOf(g).state, 1);
    EXPECT_EQ(ruleOf(g).trail, std::vector<int>({19, 20, 21}));
    runTo(2);
    EXPECT_EQ(ruleOf(g).trailIndex, 1); // its own cell comes first and takes one frame
    EXPECT_EQ(g->getActionID(), MapGuard::kStand);
    runTo(3);
    EXPECT_EQ(g->getActionID(), MapGuard::kRun);
    EXPECT_EQ(g->getDirection(), 3);
    runTo(31);
    EXPECT_EQ(ruleOf(g).cell, 19);
    runTo(32); // 0.5 s a cell
    EXPECT_EQ(ruleOf(g).cell, 20);
    runTo(33); // the hero is still on its way into 21, which is already its cell in the grid
    EXPECT_EQ(ruleOf(g).cell, 21);
    EXPECT_EQ(g->getActionID(), MapGuard::kLeap);
    EXPECT_EQ(battle->heroGeziID, 30);
    runTo(35);
    EXPECT_EQ(battle->heroGeziID, 21);
    EXPECT_NE(battle->heroAction, kHeroDie);
    runTo(36);
    EXPECT_EQ(battle->heroAction, kHeroDie); // caught
    EXPECT_EQ(ruleOf(g).state, 1);
    // The dying animation lasts 1 s; the loss is reported once it has played out.
    runTo(36 + 59);
    EXPECT_EQ(shownKind(), -1);
    EXPECT_FALSE(battle->loseShown);
    runTo(36 + 61);
    EXPECT_EQ(shownKind(), 3);
    EXPECT_TRUE(battle->loseShown);
}

TEST_F(GuardLevels, AWalkingGuardFreezesOnArrivalAndTheBlizzardsWindowLastsTwoSeconds) {
    begin(4);
    MapGuard* g = guard();
    runTo(152); // it set off from 19 on frame 151 and arrives in 20 on frame 186
    ASSERT_EQ(g->getActionID(), MapGuard::kWalk);
    InfoVector::getInstance()->setTouchOn(false); // as the prop's button leaves it
    battle->playBaoFengXue(0);
    runTo(185);
    EXPECT_FALSE(ruleOf(g).frozen);
    runTo(186);
    EXPECT_EQ(ruleOf(g).cell, 20);
    EXPECT_TRUE(ruleOf(g).frozen);
    EXPECT_EQ(ruleOf(g).savedState, 0);
    engine::SkeletonAnimation* ice = battle->iceEffects.at(0);
    EXPECT_TRUE(ice->isVisible());
    EXPECT_EQ(ice->getPosition(), engine::Vec2(g->getPositionX(), g->getPositionY() - 35));
    EXPECT_EQ(ice->getLocalZOrder(), g->getLocalZOrder());
    runTo(271);
    EXPECT_TRUE(battle->freezeWindow);
    EXPECT_FALSE(InfoVector::getInstance()->getTouchOn());
    runTo(272); // 120 frames after the blizzard
    EXPECT_FALSE(battle->freezeWindow);
    EXPECT_TRUE(InfoVector::getInstance()->getTouchOn());
    runTo(900);
    EXPECT_EQ(ruleOf(g).cell, 20);
    EXPECT_EQ(g->getPosition(), centre(20));
}

TEST_F(GuardLevels, AGuardFrozenOnItsWayBackCarriesOnWalkingBackWhenItThaws) {
    begin(8);
    MapGuard* g = guard();
    ASSERT_TRUE(harness->until([&] { return ruleOf(g).state == 1; }, 1));
    drag({23, 32, 41}); // onto the plate, where the chase stops
    ASSERT_TRUE(untilIdle());
    ASSERT_EQ(ruleOf(g).trail, std::vector<int>({19, 20, 21, 22, 23, 32, 41}));
    ASSERT_TRUE(harness->until([&] { return ruleOf(g).state == 2; }, 8));
    EXPECT_EQ(ruleOf(g).cell, 32);
    battle->playBaoFengXue(0);
    frames(1);
    ASSERT_TRUE(ruleOf(g).frozen);
    EXPECT_EQ(ruleOf(g).savedState, 2);
    frames(300);
    EXPECT_EQ(ruleOf(g).cell, 32);
    for (const auto& move : {std::vector<int>{41, 42}, std::vector<int>{42, 41}, std::vector<int>{41, 42}}) {
        EXPECT_TRUE(ruleOf(g).frozen);
        drag(move);
        ASSERT_TRUE(untilIdle());
    }
    EXPECT_FALSE(ruleOf(g).frozen);
    EXPECT_EQ(ruleOf(g).state, 2);
    ASSERT_TRUE(harness->until([&] { return ruleOf(g).state == 0; }, 6));
    EXPECT_EQ(ruleOf(g).cell, 20); // the trail's second cell
    EXPECT_TRUE(ruleOf(g).trail.empty());
    EXPECT_EQ(battle->heroAction, kHeroStand);
}
