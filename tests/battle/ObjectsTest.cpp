// Pushes, the heavy box and the pick-up, the ice box, the switch and its door, pressure plates,
// spikes, and the undo's restore of the objects; case by case on the "objects" pack's levels.
#include "tests/battle/BattleFixture.h"

// Level 2: a box in the top row (1), the closed door (8), the pick-up (18), the hero (20), the
// heavy box (22), a cage (24), the switch (26) and a pressure plate (38).

TEST_F(BattleTest, ABoxAtTheEdgeDoesNotMoveAndTheMoveEnds) {
    start(2);
    drag({20, 19, 10});
    ASSERT_TRUE(untilIdle());
    drag({10, 1}); // up, out of the grid
    frames(1);
    EXPECT_TRUE(battle->canDraw);
    EXPECT_EQ(battle->heroGeziID, 10);
    EXPECT_EQ(cell(1).mapItemID, 2);
    EXPECT_EQ(battle->getMapItemByTag(1)->getPosition(), centre(1));
}

TEST_F(BattleTest, TheHeavyBoxMovesOnlyAfterThePickUpAndAPushTakesPointNineSeconds) {
    start(2);
    drag({20, 21, 22});
    // The hero strains against the heavy box for half a second, then the move ends.
    ASSERT_TRUE(harness->until([this] { return battle->heroAction == 4; }, 2));
    EXPECT_EQ(battle->heroGeziID, 21);
    frames(28);
    EXPECT_FALSE(battle->canDraw);
    ASSERT_TRUE(untilIdle(0.1));
    EXPECT_EQ(battle->heroAction, kHeroStand);
    EXPECT_EQ(battle->heroGeziID, 21);
    EXPECT_EQ(cell(22).mapItemID, 3);

    drag({21, 20, 19, 18}); // the walk ends on the pick-up
    ASSERT_TRUE(untilIdle());
    EXPECT_TRUE(battle->hasPickup);
    EXPECT_EQ(battle->heroGeziID, 18);
    EXPECT_FALSE(battle->pickup->isVisible());
    EXPECT_EQ(cell(18).mapItemID, 0);

    drag({18, 19, 20, 21});
    ASSERT_TRUE(untilIdle());
    drag({21, 22});
    EXPECT_EQ(battle->heroAction, kHeroPush);
    EXPECT_EQ(cell(23).mapItemID, 3); // the grid changes when the push starts
    EXPECT_EQ(cell(22).mapItemID, 0);
    frames(52); // 54 frames counting the release frame
    EXPECT_FALSE(battle->canDraw);
    frames(1);
    EXPECT_TRUE(battle->canDraw);
    EXPECT_EQ(battle->heroGeziID, 22);
    EXPECT_EQ(battle->pushTargetGeziID, -1);
    EXPECT_EQ(battle->getMapItemByTag(23)->getPosition(), centre(23));
}

// The door opens once and nothing closes it again: undoing the move that used the switch leaves
// it open (it used to close again for good, and the level could no longer be won).
TEST_F(BattleTest, UndoingTheMoveThatUsedTheSwitchLeavesTheDoorOpen) {
    start(2);
    drag({20, 11, 12, 13, 14, 15, 16, 17, 26, 35});
    ASSERT_TRUE(untilIdle());
    ASSERT_EQ(cell(8).mapItemID, 9);
    battle->restoreLastSnapshot();
    EXPECT_EQ(battle->heroGeziID, 20);
    EXPECT_EQ(cell(8).mapItemID, 9);
    EXPECT_EQ(battle->door->getActionID(), MapItem::kDoorOpening);
    drag({20, 11, 12, 13, 14, 15, 16, 17, 8});
    ASSERT_TRUE(untilIdle());
    EXPECT_EQ(battle->heroGeziID, 8) << "the way out is open";
}

TEST_F(BattleTest, TheSwitchOpensTheDoorAndTheHeroStaysBesideIt) {
    start(2);
    drag({20, 11, 12, 13, 14, 15, 16, 17, 26, 35});
    ASSERT_TRUE(untilIdle());
    EXPECT_EQ(battle->heroGeziID, 17);
    EXPECT_EQ(battle->heroNextGeziID, 17);
    EXPECT_EQ(battle->switchItem->getActionID(), MapItem::kSwitchOn);
    EXPECT_EQ(battle->door->getActionID(), MapItem::kDoorOpening);
    EXPECT_EQ(battle->door->getSkeleton()->getCurrentAnimationName(), "action3-0");
    EXPECT_EQ(cell(8).mapItemID, 9);
    // The open door is an exit, but a cage is still closed: the play goes on.
    drag({17, 8});
    ASSERT_TRUE(untilIdle());
    frames(2);
    EXPECT_EQ(battle->heroGeziID, 8);
    EXPECT_EQ(cell(8).upperItemID, 0);
    EXPECT_EQ(shownKind(), -1);
}

TEST_F(BattleTest, APressurePlateStopsTheHeroAndShowsWhileItStandsThere) {
    start(2);
    MapItem* plate = battle->pressurePlates.at(0);
    EXPECT_EQ(plate->getActionID(), MapItem::kPlateUp);
    drag({20, 29, 38, 37});
    ASSERT_TRUE(untilIdle());
    EXPECT_EQ(battle->heroGeziID, 38);
    frames(1);
    EXPECT_EQ(plate->getActionID(), MapItem::kPlatePressed);
    EXPECT_EQ(plate->getSkeleton()->getCurrentAnimationName(), "action2");
    drag({38, 37});
    ASSERT_TRUE(untilIdle());
    frames(1);
    EXPECT_EQ(plate->getActionID(), MapItem::kPlateUp);
}

TEST_F(BattleTest, UndoShowsAnOpenedCageAgainButThePickUpStaysTaken) {
    start(2);
    drag({20, 19, 18});
    ASSERT_TRUE(untilIdle());
    drag({18, 9, 10, 11, 12, 13, 14, 15, 24});
    ASSERT_TRUE(untilIdle());
    ASSERT_EQ(battle->cagesLeft, 0);
    engine::Node* cage = battle->getMapItemByTag(GameBattleLayer::itemTagBase + 24);

    battle->restoreLastSnapshot();
    EXPECT_EQ(battle->cagesLeft, 1);
    EXPECT_TRUE(cage->isVisible());
    EXPECT_EQ(cell(24).mapItemID, 8);
    EXPECT_EQ(battle->heroGeziID, 18);
    EXPECT_EQ(levelSection(*harness)["hero"]["position"], nlohmann::json({cell(18).posX, cell(18).posY}));
    EXPECT_EQ(battle->usedSteps, 2); // undo takes back the grid, not the step count

    battle->restoreLastSnapshot();
    EXPECT_EQ(battle->heroGeziID, 20);
    EXPECT_EQ(cell(18).mapItemID, 7);
    EXPECT_TRUE(battle->hasPickup);
    EXPECT_FALSE(battle->pickup->isVisible());
    EXPECT_TRUE(battle->state.snapshots.empty()); // each held the grid and the hero's facing
}

// Level 3: the hero (9) beside an ice box (10) with a box further on (14); an ice box (19) in front
// of a fire trap (22); a box (29) before a sliding floor (30); an ice box (37) before a sliding
// floor (39) that ends at a wall (40).

TEST_F(BattleTest, AnIceBoxSlidesOneCellEachPointSevenSecondsUntilTheCellBeforeABox) {
    start(3);
    MapItem* ice = dynamic_cast<MapItem*>(battle->getMapItemByTag(10));
    ASSERT_NE(ice, nullptr);
    drag({9, 10});
    frames(40); // 42 frames for the push, counting the release frame
    EXPECT_FALSE(battle->canDraw);
    frames(1);
    EXPECT_TRUE(battle->canDraw); // the push has ended the move; the box slides on by itself
    EXPECT_EQ(ruleOf(ice).cell, 11);
    EXPECT_EQ(ruleOf(ice).slidePath, std::vector<int>({12, 13}));
    frames(42);
    EXPECT_EQ(ruleOf(ice).cell, 12);
    frames(42);
    EXPECT_EQ(ruleOf(ice).cell, 13);
    frames(5);
    EXPECT_EQ(ruleOf(ice).cell, 13);
    EXPECT_EQ(cell(13).mapItemID, 4);
    EXPECT_EQ(cell(11).mapItemID, -1);
    EXPECT_EQ(ice->getTag(), 13);
    EXPECT_TRUE(ruleOf(ice).slidePath.empty());
}

TEST_F(BattleTest, AnIceBoxMeltsOnAFireTrapAndPutsItOut) {
    start(3);
    MapItem* ice = dynamic_cast<MapItem*>(battle->getMapItemByTag(19));
    ASSERT_NE(ice, nullptr);
    drag({9, 18, 19});
    ASSERT_TRUE(harness->until([&] { return !ice->isVisible(); }, 5));
    EXPECT_EQ(ruleOf(ice).cell, 22);
    EXPECT_EQ(cell(22).mapItemID, -1);
    EXPECT_EQ(cell(22).upperItemID, -9);
    EXPECT_FALSE(battle->fireTraps.at(0)->isVisible());
    EXPECT_TRUE(battle->steamEffect->isVisible());
    EXPECT_EQ(battle->steamEffect->getPosition(), ice->getPosition());
    frames(50);
    EXPECT_EQ(ruleOf(ice).cell, 22); // it stopped there
}

// Neither case has an outcome in the plain rules (the move would never end): both are refused.
TEST_F(BattleTest, APushTowardsASlidingFloorIsRefused) {
    start(3);
    drag({9, 18, 27, 28});
    ASSERT_TRUE(untilIdle());
    drag({28, 29});
    ASSERT_TRUE(untilIdle(1));
    EXPECT_EQ(battle->heroGeziID, 28);
    EXPECT_EQ(cell(29).mapItemID, 2);
    EXPECT_EQ(cell(30).mapItemID, 26);
    EXPECT_EQ(battle->pushTargetGeziID, -1);
}

TEST_F(BattleTest, AStepIntoAnIceBoxRestingOnASlidingFloorIsRefused) {
    start(3);
    drag({9, 18, 27, 36});
    ASSERT_TRUE(untilIdle());
    drag({36, 37}); // the ice box slides over the sliding floor and rests on it by the wall
    MapItem* ice = battle->boxes[2].back();
    ASSERT_TRUE(harness->until([&] { return ruleOf(ice).cell == 39 && ruleOf(ice).slidePath.empty(); }, 5));
    EXPECT_EQ(cell(39).mapItemID, 26);
    EXPECT_EQ(cell(39).upperItemID, 4);
    ASSERT_TRUE(untilIdle());
    drag({37, 38, 39});
    ASSERT_TRUE(untilIdle(3));
    EXPECT_EQ(battle->heroGeziID, 38);
    EXPECT_EQ(cell(39).upperItemID, 4);
}

// Level 4: the hero (20) beside a spike trap (21); a box (29) beside another (30).

TEST_F(BattleTest, RaisedSpikesKillAHeroWhoWalksOntoThemOncePerPhase) {
    start(4);
    ASSERT_EQ(battle->spikeState, 0);
    ASSERT_TRUE(harness->until([this] { return battle->spikeDeadly; }, 1)); // the rise has finished
    drag({20, 21});
    ASSERT_TRUE(harness->until([this] { return battle->heroAction == 1; }, 1));
    // Killed as its figure reaches the cell, not on arrival.
    EXPECT_EQ(battle->heroGeziID, 20);
    EXPECT_NE(levelSection(*harness)["hero"]["position"], nlohmann::json({cell(21).posX, cell(21).posY}));
    EXPECT_FALSE(battle->spikeDeadly);
    EXPECT_TRUE(battle->canDraw);
    // The loss comes when the dying animation (1 s) has played out.
    frames(55);
    EXPECT_EQ(shownKind(), -1);
    ASSERT_TRUE(harness->until([this] { return shownKind() == 3; }, 0.2));
    EXPECT_TRUE(battle->loseShown);
}

TEST_F(BattleTest, AHeroStandingOnSpikesDiesWhenTheyHaveRisen) {
    start(4);
    ASSERT_TRUE(harness->until([this] { return battle->spikeState == 1; }, 4));
    drag({20, 21}); // the spikes are down: the hero walks onto them and stands there
    ASSERT_TRUE(untilIdle());
    EXPECT_EQ(battle->heroGeziID, 21);
    EXPECT_EQ(cell(21).upperItemID, 0);
    ASSERT_TRUE(harness->until([this] { return battle->spikeState == 0; }, 6));
    const std::uint64_t risen = harness->dump()["frame"].get<std::uint64_t>();
    EXPECT_EQ(battle->heroAction, kHeroStand);
    ASSERT_TRUE(harness->until([this] { return battle->heroAction == 1; }, 1));
    const std::uint64_t died = harness->dump()["frame"].get<std::uint64_t>();
    EXPECT_NEAR(static_cast<double>(died - risen), 30, 1); // the rising animation lasts 0.5 s
}

TEST_F(BattleTest, ABoxGoesOntoSpikesOnlyWhileTheyAreDownAndComesOffOnlyThen) {
    start(4);
    drag({20, 19, 28});
    ASSERT_TRUE(untilIdle());
    ASSERT_EQ(battle->spikeState, 0);
    drag({28, 29});
    ASSERT_TRUE(untilIdle(1));
    EXPECT_EQ(cell(29).mapItemID, 2); // refused while the spikes are up

    ASSERT_TRUE(harness->until([this] { return battle->spikeState == 1; }, 4));
    drag({28, 29});
    ASSERT_TRUE(untilIdle(2));
    EXPECT_EQ(cell(30).mapItemID, 22);
    EXPECT_EQ(cell(30).upperItemID, 2);
    EXPECT_EQ(battle->heroGeziID, 29);

    ASSERT_TRUE(harness->until([this] { return battle->spikeState == 0; }, 6));
    drag({29, 30});
    ASSERT_TRUE(untilIdle(1));
    EXPECT_EQ(cell(30).upperItemID, 2); // it stays while they are up

    ASSERT_TRUE(harness->until([this] { return battle->spikeState == 1; }, 4));
    drag({29, 30});
    ASSERT_TRUE(untilIdle(2));
    EXPECT_EQ(cell(31).mapItemID, 2);
    EXPECT_EQ(cell(30).mapItemID, 22);
    EXPECT_EQ(cell(30).upperItemID, 0); // the hero now stands on the lowered spikes
}

TEST_F(BattleTest, SpikesStayUpForThreeSecondsAndDownForFive) {
    start(4);
    auto frameNow = [this] { return harness->dump()["frame"].get<std::uint64_t>(); };
    ASSERT_TRUE(harness->until([this] { return battle->spikeState == 1; }, 4));
    const std::uint64_t down = frameNow();
    EXPECT_EQ(battle->spikes.at(0)->getSkeleton()->getCurrentAnimationName(), "action2");
    ASSERT_TRUE(harness->until([this] { return battle->spikeState == 0; }, 6));
    const std::uint64_t up = frameNow();
    EXPECT_EQ(up - down, 300u);
    EXPECT_EQ(battle->spikes.at(0)->getSkeleton()->getCurrentAnimationName(), "action1");
    EXPECT_FALSE(battle->spikeDeadly); // deadly only once the rise has played
    ASSERT_TRUE(harness->until([this] { return battle->spikeState == 1; }, 4));
    EXPECT_EQ(frameNow() - up, 180u);
}

// Level 8: a guard (19), the hero (22) and a box (23) in one row; the tests hold the guard still.
TEST_F(BattleTest, ABoxIsNotPushedIntoTheCellAGuardIsInOrAboutToEnter) {
    for (bool guardIsThere : {true, false}) {
        start(8);
        rulesState().guardsActive = false;
        (guardIsThere ? rulesState().guards[0].cell : rulesState().guards[0].next) = 24;
        drag({22, 23});
        ASSERT_TRUE(untilIdle(1));
        EXPECT_EQ(cell(23).mapItemID, 2) << (guardIsThere ? "in the cell" : "entering it");
        EXPECT_EQ(battle->heroGeziID, 22);
    }
    // With the cell free the same push goes through.
    start(8);
    rulesState().guardsActive = false;
    drag({22, 23});
    ASSERT_TRUE(untilIdle(2));
    EXPECT_EQ(cell(24).mapItemID, 2);
}

// Level 17: a bomb (1) and a spin trap (3) beside the hero (2), a fire trap (11) below it.
struct TrapCase {
    int trap;
    int heroAction;     // 0 blown up, 6 spin
    const char* played; // the hero's animation
};

TEST_F(BattleTest, TrapsBlowUpOrSpinTheHeroAndTheLossFollowsTheAnimation) {
    const TrapCase cases[] = {{11, 0, "baozha1"}, {1, 0, "baozha2"}, {3, 6, "zhuan"}};
    for (const TrapCase& c : cases) {
        start(17);
        drag({2, c.trap});
        ASSERT_TRUE(untilIdle());
        EXPECT_EQ(battle->heroGeziID, c.trap);
        EXPECT_EQ(battle->heroAction, c.heroAction) << c.played;
        EXPECT_EQ(battle->heroSkeleton->getCurrentAnimationName(), c.played);
        if (c.trap == 1) {
            EXPECT_FALSE(battle->getMapItemByTag(GameBattleLayer::itemTagBase + 1)->isVisible());
            EXPECT_TRUE(battle->explosionEffect->isVisible());
            EXPECT_EQ(cell(1).mapItemID, 23);
        }
        frames(50);
        EXPECT_EQ(shownKind(), -1) << c.played;
        ASSERT_TRUE(harness->until([this] { return shownKind() == 3; }, 0.3)) << c.played;
    }
}

TEST_F(BattleTest, AHeroWhoseFigureFailedToLoadStillLosesToATrapOrAGuard) {
    const auto assets = fixturesWithout("cagebreak-no-hero", "spine/titi");
    for (const TrapCase& c : {TrapCase{1, 0, "baozha2"}, TrapCase{3, 6, "zhuan"}}) {
        start(17, true, assets->path().string());
        ASSERT_FALSE(battle->heroSkeleton->isLoaded());
        drag({2, c.trap});
        // The rules play the figure's standard length (1 s) whether or not it can be drawn.
        EXPECT_TRUE(harness->until([this] { return shownKind() == 3; }, 2)) << c.played;
    }
    start(1, true, assets->path().string());
    battle->setHeroAction(1, battle->heroDirection); // caught
    frames(62);
    EXPECT_EQ(shownKind(), 3);
    engine::forgetSkeletonData();
}

TEST_F(ObjectLevels, TheSwitchOnTheLeftEdgeOpensTheDoorFacingLeft) {
    open(4);
    drag({22, 21, 20, 19, 10, 9}); // the last step is into the switch
    ASSERT_TRUE(untilIdle());
    EXPECT_EQ(battle->heroGeziID, 10);
    EXPECT_EQ(battle->heroAction, kHeroStand);
    EXPECT_EQ(battle->heroDirection, 2);
    EXPECT_EQ(battle->door->getSkeleton()->getCurrentAnimationName(), "action3-2");
    EXPECT_EQ(cell(18).mapItemID, 9);
    EXPECT_EQ(cell(9).mapItemID, 11);
    EXPECT_EQ(cell(9).upperItemID, -9);
}

// Level 6: code 50 above the hero (20) and code -3 to its left; no object row describes either.
// Unknown codes are refused before anything is placed: the level stays inert, with one line.
TEST_F(ObjectLevels, CodesWithoutAnObjectRowRefuseTheLevel) {
    open(6);
    EXPECT_EQ(battle->getLevelFault(),
              "MapInfo/map6.csv: cell 11 uses object kind 50, which Info/MapItemInfo.csv lacks");
    EXPECT_TRUE(battle->cells.empty());
    std::string error;
    EXPECT_FALSE(dragCells(*harness, {20, 11}, error));
}

// Levels 14 on: the hero (19) pushes a box (20) right into cell 21, which holds a kind each.
TEST_F(ObjectLevels, APushGoesOnlyIntoFloorAFreeTrapOrLoweredSpikes) {
    const int kinds[] = {-1, 21, 24, 22, 2, 7, 8, 9, 11, 12, 23, 26, 31, -2, 28};
    for (std::size_t i = 0; i < std::size(kinds); ++i) {
        const int kind = kinds[i];
        SCOPED_TRACE("into kind " + std::to_string(kind));
        open(14 + static_cast<int>(i));
        ASSERT_EQ(cell(21).mapItemID, kind);
        MapItem* box = item(20);
        ASSERT_NE(box, nullptr);
        const bool pushed = kind == -1 || kind == 21 || kind == 24; // the spikes are up at the start
        drag({19, 20, 29});                                         // a push ends the move at once
        ASSERT_TRUE(untilIdle(2));
        if (pushed) {
            EXPECT_EQ(battle->heroGeziID, 20);
            EXPECT_EQ(cell(20).mapItemID, 0);
            EXPECT_EQ(ruleOf(box).cell, 21);
            EXPECT_EQ(box->getTag(), 21);
            EXPECT_EQ(box->getPosition(), centre(21));
            EXPECT_EQ(kind == -1 ? cell(21).mapItemID : cell(21).upperItemID, 2);
            EXPECT_EQ(cell(21).mapItemID, kind == -1 ? 2 : kind);
        } else {
            EXPECT_EQ(battle->heroGeziID, 19);
            EXPECT_EQ(cell(20).mapItemID, 2);
            EXPECT_EQ(cell(21).mapItemID, kind);
            EXPECT_EQ(cell(21).upperItemID, -9);
            EXPECT_EQ(box->getPosition(), centre(20));
            EXPECT_EQ(box->getTag(), 20);
        }
        EXPECT_EQ(battle->pushTargetGeziID, -1);
        EXPECT_TRUE(battle->pathInfos.empty());
    }
}

TEST_F(ObjectLevels, ABoxGoesOntoSpikesOnceTheyAreDown) {
    open(17);
    ASSERT_EQ(cell(21).mapItemID, 22);
    ASSERT_TRUE(harness->until([this] { return battle->spikeState == 1; }, 4));
    drag({19, 20});
    ASSERT_TRUE(untilIdle(2));
    EXPECT_EQ(cell(21).upperItemID, 2);
    EXPECT_EQ(item(21)->getPosition(), centre(21));
}

// Level 9: the hero (1) above a box (10); a box (21) before a spin trap (22).
TEST_F(ObjectLevels, ABoxPushedDownIsDrawnInItsNewRowAtOnce) {
    open(9);
    MapItem* box = item(10);
    drag({1, 10});
    EXPECT_EQ(box->getLocalZOrder(), cell(19).zOrder); // before it has moved
    EXPECT_EQ(battle->heroSkeleton->getLocalZOrder(), cell(10).zOrder + 1);
    ASSERT_TRUE(untilIdle());
    EXPECT_EQ(box->getLocalZOrder(), cell(19).zOrder);
    EXPECT_EQ(cell(19).mapItemID, 2);
}

TEST_F(ObjectLevels, PushingABoxOffASpinTrapLeavesTheHeroOnTheTrap) {
    open(9);
    drag({1, 10});
    ASSERT_TRUE(untilIdle());
    drag({10, 11, 20});
    ASSERT_TRUE(untilIdle());
    drag({20, 21}); // onto the spin trap
    ASSERT_TRUE(untilIdle());
    EXPECT_EQ(cell(22).mapItemID, 24);
    EXPECT_EQ(cell(22).upperItemID, 2);
    EXPECT_EQ(battle->heroAction, kHeroStand);
    drag({21, 22}); // and off it again
    ASSERT_TRUE(harness->until([this] { return battle->heroAction == 6; }, 2));
    EXPECT_EQ(battle->heroGeziID, 22);
    EXPECT_EQ(cell(22).mapItemID, 24);
    EXPECT_EQ(cell(22).upperItemID, 0);
    EXPECT_EQ(cell(23).mapItemID, 2);
    ASSERT_TRUE(harness->until([this] { return battle->loseShown; }, 3)); // the spin loses the play
}

// Level 10: the hero (1), an ice box (10) above a spin trap (19) above a still object (28).
TEST_F(ObjectLevels, AnIceBoxPushedOffASpinTrapSlidesTheWayItWasPushed) {
    open(10);
    MapItem* ice = item(10);
    drag({1, 10});
    ASSERT_TRUE(untilIdle());
    frames(2);
    ASSERT_EQ(ruleOf(ice).cell, 19); // it rests on the spin trap, stopped by the object below
    EXPECT_EQ(cell(19).upperItemID, 4);
    drag({10, 9, 18});
    ASSERT_TRUE(untilIdle());
    drag({18, 19}); // pushed right; the hero lands on the spin trap and spins
    ASSERT_TRUE(harness->until([this] { return battle->heroAction == 6; }, 2));
    frames(2);
    EXPECT_EQ(ruleOf(ice).slideDirection, 3);
    ASSERT_TRUE(harness->until([&] { return ruleOf(ice).slidePath.empty() && ruleOf(ice).cell != 20; }, 6));
    EXPECT_EQ(ruleOf(ice).cell, 26);
    EXPECT_EQ(cell(26).mapItemID, 4);
    EXPECT_EQ(cellsHolding(4), 1);
}

// Level 11: the hero (0), an ice box (1), a fire trap (2).
TEST_F(ObjectLevels, UndoPutsBackAnIceBoxThatMeltedAndTheFireItPutOut) {
    open(11);
    MapItem* ice = item(1);
    MapItem* fire = item(102);
    drag({0, 1});
    ASSERT_TRUE(untilIdle());
    frames(2);
    ASSERT_FALSE(ice->isVisible());
    ASSERT_FALSE(fire->isVisible());
    ASSERT_EQ(cell(2).mapItemID, -1);
    battle->restoreLastSnapshot();
    EXPECT_TRUE(ice->isVisible());
    EXPECT_EQ(ice->getPosition(), centre(1));
    EXPECT_EQ(ice->getTag(), 1);
    EXPECT_EQ(ruleOf(ice).cell, 1);
    EXPECT_TRUE(fire->isVisible());
    EXPECT_EQ(fire->getTag(), 102);
    EXPECT_EQ(fire->getLocalZOrder(), cell(2).zOrder - 1);
    EXPECT_EQ(cell(1).mapItemID, 4);
    EXPECT_EQ(cell(2).mapItemID, 21);
    EXPECT_EQ(battle->heroGeziID, 0);
    EXPECT_EQ(battle->heroDirection, 1); // as it was when the move was made
    EXPECT_EQ(battle->heroSkeleton->getCurrentAnimationName(), "standby1");
    // And it plays again as before: the box melts once more.
    drag({0, 1});
    ASSERT_TRUE(untilIdle());
    frames(2);
    EXPECT_FALSE(ice->isVisible());
    EXPECT_EQ(cell(2).mapItemID, -1);
}

// Level 12: the hero (9) beside an ice box (10) with the rest of the row empty.
TEST_F(ObjectLevels, UndoWhileAnIceBoxSlidesLeavesItWhereTheGridSaysItIs) {
    open(12);
    MapItem* ice = item(10);
    drag({9, 10});
    ASSERT_TRUE(untilIdle());
    frames(50); // it slides on, a cell every 0.7 s
    ASSERT_GT(ruleOf(ice).cell, 11);
    battle->restoreLastSnapshot();
    frames(600);
    EXPECT_EQ(ruleOf(ice).cell, 10);
    EXPECT_EQ(ice->getPosition(), centre(10));
    EXPECT_EQ(ice->getTag(), 10);
    EXPECT_EQ(cell(10).mapItemID, 4);
    EXPECT_EQ(cellsHolding(4), 1);
}

// Level 13: as level 12, with a guard held still at cell 14.
TEST_F(ObjectLevels, AGuardInTheWayStopsASlideForGood) {
    open(13);
    rulesState().guardsActive = false;
    MapItem* ice = item(10);
    drag({9, 10});
    ASSERT_TRUE(harness->until([&] { return ruleOf(ice).cell == 13 && ruleOf(ice).slidePath.empty(); }, 5));
    EXPECT_EQ(cell(13).mapItemID, 4);
    EXPECT_EQ(ice->getPosition(), centre(13));
    // The guard leaves; the box stays where it stopped.
    rulesState().guards[0].cell = rulesState().guards[0].next = 23;
    frames(120);
    EXPECT_EQ(ruleOf(ice).cell, 13);
}
