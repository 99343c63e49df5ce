// A second look at the grid, the actors, the path and the object rules, on levels of their own
// (tests/fixtures/review, written by its generate.py). Cell (r, c) of every review level stands at
// (240 + 60 c, 480 - 60 r) and is 60 x 60, so half a cell is 30.
#include "tests/battle/BattleFixture.h"

class Review : public BattleTest {
protected:
    void open(int level, bool skipIntro = true) { start(level, skipIntro, CAGEBREAK_FIXTURES "/review"); }
    MapItem* item(int tag) { return dynamic_cast<MapItem*>(battle->getMapItemByTag(tag)); }
    int cellsHolding(int kind) {
        int n = 0;
        for (const _GeziInfo* gezi : battle->cells)
            n += (gezi->mapItemID == kind) + (gezi->upperItemID == kind);
        return n;
    }
};

// Level 1 holds one object of nearly every kind; its first map row has eleven values.
TEST_F(Review, EachCodeIsPlacedWithItsTagDepthOffsetAndFirstAnimation) {
    open(1, false);
    ASSERT_EQ(battle->getLevelFault(), "");
    EXPECT_EQ(battle->rowCount, 6);
    EXPECT_EQ(battle->colCount, 9);
    EXPECT_EQ(cell(8).mapItemID, -1); // the two values after the ninth are dropped
    struct Placed {
        int cell, tag, depth, dx, dy;
        const char* animation; // "" for a still picture
        bool loops;
    };
    const Placed cases[] = {
        {1, 1, 0, 0, 0, "", false},
        {2, 2, 0, 0, 0, "", false},
        {3, 3, 0, 0, 0, "", false},
        {4, 4, 0, 0, 0, "", false},
        {5, 5, 0, 0, 0, "", false},
        {6, 106, -1, 0, 0, "", false},
        {7, 107, -1, 0, 0, "action1", true},
        {10, 10, 0, 0, 0, "", false},
        {11, 11, 0, 0, 0, "", false},
        {12, 12, 0, 0, 0, "", false},
        {13, 13, 0, 0, -30, "", false},
        {16, 16, 0, 0, -30, "", false},
        {19, 19, 0, 0, -30, "", false},
        {20, 20, 0, 0, 0, "", false},
        {21, 121, -1, 0, 0, "action1", true},
        {22, 122, -1, 0, 0, "action1", false},
        {23, 123, -1, 0, 0, "action1", true},
        {24, 124, -1, 0, 0, "action1", true},
        {25, 125, -1, 0, 0, "action1", false},
        {26, 126, 2, 0, 10, "action1", true},
        {28, 28, 0, 0, -30, "", false},
        {29, 29, 0, 0, -30, "", false},
        {0, 100, -1, 0, 0, "action1", true},
        {47, 147, -1, 0, 0, "action1", true},
    };
    for (const Placed& p : cases) {
        SCOPED_TRACE("cell " + std::to_string(p.cell));
        MapItem* it = item(p.tag);
        ASSERT_NE(it, nullptr);
        EXPECT_EQ(it->getGeziID(), p.cell);
        EXPECT_EQ(it->getItemID(), cell(p.cell).mapItemID);
        EXPECT_EQ(it->getPosition(),
                  centre(p.cell) + engine::Vec2(static_cast<float>(p.dx), static_cast<float>(p.dy)));
        EXPECT_EQ(it->getLocalZOrder(), cell(p.cell).zOrder + p.depth);
        if (*p.animation) {
            ASSERT_NE(it->getSkeleton(), nullptr);
            EXPECT_EQ(it->getSkeleton()->getCurrentAnimationName(), p.animation);
            EXPECT_EQ(it->getSkeleton()->isCurrentAnimationLooping(), p.loops);
        }
    }
    // Sliding floors and the invisible blocker make nothing.
    for (int id : {30, 31, 32, 33, 34}) {
        EXPECT_EQ(battle->getMapItemByTag(id), nullptr) << id;
        EXPECT_EQ(battle->getMapItemByTag(100 + id), nullptr) << id;
    }
    // Edge fixtures face out of the grid, at half speed; the ones on the sides are stretched.
    struct Edge {
        int tag;
        float rotation, scaleX, scaleY;
    };
    for (const Edge& e :
         {Edge{100, 0, 1, 1}, Edge{109, 270, 1.3f, 0.9f}, Edge{117, 90, 1.3f, 0.9f}, Edge{147, 180, 1, 1}}) {
        MapItem* it = item(e.tag);
        ASSERT_NE(it, nullptr);
        EXPECT_EQ(it->getRotation(), e.rotation) << e.tag;
        EXPECT_FLOAT_EQ(it->getScaleX(), e.scaleX) << e.tag;
        EXPECT_FLOAT_EQ(it->getScaleY(), e.scaleY) << e.tag;
        EXPECT_FLOAT_EQ(it->getSkeleton()->getTimeScale(), 0.5f) << e.tag;
    }
    EXPECT_EQ(battle->boxes[2].size(), 1u);
    EXPECT_EQ(battle->pickup, item(106));
    EXPECT_EQ(battle->cagesLeft, 1);
    EXPECT_EQ(battle->fireTraps, std::vector<MapItem*>{item(121)});
    EXPECT_EQ(battle->spikes, std::vector<MapItem*>{item(122)});
    EXPECT_EQ(battle->bombs, std::vector<MapItem*>{item(123)});
    EXPECT_EQ(battle->spinTraps, std::vector<MapItem*>{item(124)});
    EXPECT_EQ(battle->ownListItems, std::vector<MapItem*>{item(125)});
    EXPECT_EQ(battle->pressurePlates, std::vector<MapItem*>{item(126)});
    EXPECT_EQ(battle->heroSkeleton->getPosition(), centre(40));
    EXPECT_EQ(battle->heroSkeleton->getLocalZOrder(), cell(40).zOrder + 1);
}

// Levels 2 to 5: a closed door and the switch on the top, bottom, left and right edge.
TEST_F(Review, TheDoorSitsOnItsOuterEdgeAndTheSwitchTurnsOutOfTheGrid) {
    struct Door {
        int level, door, switchCell, dx, dy;
        float turn;
        const char* animation;
    };
    for (const Door& d :
         {Door{2, 4, 2, 0, -30, 0, "action2-0"}, Door{3, 40, 38, 0, 30, 180, "action2-1"},
          Door{4, 18, 9, 30, 0, 270, "action2-2"}, Door{5, 26, 17, -30, 0, 90, "action2-3"}}) {
        SCOPED_TRACE("level " + std::to_string(d.level));
        open(d.level, false);
        ASSERT_NE(battle->door, nullptr);
        EXPECT_EQ(battle->door, item(100 + d.door));
        EXPECT_EQ(battle->door->getPosition(),
                  centre(d.door) + engine::Vec2(static_cast<float>(d.dx), static_cast<float>(d.dy)));
        EXPECT_EQ(battle->door->getSkeleton()->getCurrentAnimationName(), d.animation);
        EXPECT_FALSE(battle->door->getSkeleton()->isCurrentAnimationLooping());
        ASSERT_EQ(battle->switchItem, item(100 + d.switchCell));
        EXPECT_EQ(battle->switchItem->getRotation(), d.turn);
        EXPECT_EQ(battle->switchItem->getPosition(), centre(d.switchCell));
        EXPECT_EQ(battle->switchItem->getSkeleton()->getCurrentAnimationName(), "action1");
    }
}

TEST_F(Review, TheSwitchOnTheLeftEdgeOpensTheDoorFacingLeft) {
    open(4);
    drag({22, 21, 20, 19, 10, 9}); // the last step is into the switch
    ASSERT_TRUE(untilIdle());
    EXPECT_EQ(battle->heroGeziID, 10);
    EXPECT_EQ(battle->heroAction, 5);
    EXPECT_EQ(battle->heroDirection, 2);
    EXPECT_EQ(battle->door->getSkeleton()->getCurrentAnimationName(), "action3-2");
    EXPECT_EQ(cell(18).mapItemID, 9);
    EXPECT_EQ(cell(9).mapItemID, 11);
    EXPECT_EQ(cell(9).upperItemID, -9);
}

TEST_F(Review, CellArithmeticOnASixRowGrid) {
    open(1, false);
    struct Next {
        int from, direction, to;
    };
    for (const Next& n : {Next{27, 2, -1}, Next{27, 0, 18}, Next{26, 3, -1}, Next{45, 1, -1}, Next{53, 1, -1},
                          Next{53, 3, -1}, Next{44, 1, 53}, Next{54, 0, -1}, Next{0, -1, -1}})
        EXPECT_EQ(battle->getItemNextGeziID(n.from, n.direction), n.to)
            << n.from << " towards " << n.direction;
    struct Direction {
        int from, to, direction;
    };
    for (const Direction& d :
         {Direction{49, 4, 0}, Direction{4, 49, 1}, Direction{13, 9, 2}, Direction{9, 13, 3},
          Direction{13, 13, -1}, Direction{13, 23, -1}, Direction{8, 9, -1}})
        EXPECT_EQ(battle->getPathDirection(d.from, d.to), d.direction) << d.from << " to " << d.to;
    struct Edge {
        int cell, direction;
    };
    for (const Edge& e :
         {Edge{0, 0}, Edge{8, 0}, Edge{45, 1}, Edge{53, 1}, Edge{9, 2}, Edge{17, 3}, Edge{22, 0}})
        EXPECT_EQ(battle->getItemDirection(&cell(e.cell)), e.direction) << e.cell;
}

// Level 7: guards at cells 1 and 39 (directions 3 and 2, routes 1 and 2), cages at 7 and 13.
TEST_F(Review, GuardsTakeTheirDirectionAndRouteInMapOrderAndLeaveEmptyFloor) {
    open(7, false);
    ASSERT_EQ(battle->guards.size(), 2u);
    EXPECT_EQ(battle->guardCount, 2);
    EXPECT_EQ(guard(0)->getGeziID(), 1);
    EXPECT_EQ(guard(0)->getDirection(), 3);
    EXPECT_EQ(guard(0)->getPathVector(), std::vector<int>({1, 2, 3}));
    EXPECT_EQ(guard(1)->getGeziID(), 39);
    EXPECT_EQ(guard(1)->getDirection(), 2);
    EXPECT_EQ(guard(1)->getPathVector(), std::vector<int>({39, 40, 41}));
    for (int id : {1, 39}) {
        EXPECT_EQ(cell(id).mapItemID, -1);
        EXPECT_EQ(cell(id).upperItemID, -9);
        EXPECT_EQ(battle->getMapItemByTag(200 + id)->getLocalZOrder(), cell(id).zOrder + 1);
        EXPECT_FLOAT_EQ(battle->getMapItemByTag(200 + id)->getScaleX(), 0.85f);
    }
    EXPECT_EQ(guard(1)->getSkeleton()->getCurrentAnimationName(), "standby2"); // standing at load
    EXPECT_EQ(battle->cagesLeft, 2);
}

TEST_F(Review, EveryHeroActionPlaysItsAnimationMirroredOnlyToTheRight) {
    open(8, false);
    struct Case {
        int action, direction;
        const char* name;
        bool loops;
        float scaleX;
    };
    for (const Case& c :
         {Case{0, 3, "baozha2", false, -1}, Case{1, 0, "die0", false, 1}, Case{2, 1, "jump1", false, 1},
          Case{3, 3, "running2", true, -1}, Case{4, 2, "sokoban2", false, 1},
          Case{5, 3, "standby2", true, -1}, Case{5, 1, "standby1", true, 1}}) {
        battle->setHeroAction(c.action, c.direction);
        EXPECT_EQ(battle->heroSkeleton->getCurrentAnimationName(), c.name);
        EXPECT_EQ(battle->heroSkeleton->isCurrentAnimationLooping(), c.loops) << c.name;
        EXPECT_EQ(battle->heroSkeleton->getScaleX(), c.scaleX) << c.name;
    }
    battle->setHeroAction(9, 2); // no such action: nothing plays, but it is kept
    EXPECT_EQ(battle->heroSkeleton->getCurrentAnimationName(), "standby1");
    EXPECT_EQ(battle->heroAction, 9);
    EXPECT_EQ(battle->heroDirection, 2);
}

// Level 6: code 50 above the hero (20) and code -3 to its left; no object row describes either.
// Unknown codes are refused before anything is placed: the level stays inert, with one line.
TEST_F(Review, CodesWithoutAnObjectRowRefuseTheLevel) {
    open(6);
    EXPECT_EQ(battle->getLevelFault(),
              "MapInfo/map6.csv: cell 11 uses object kind 50, which Info/MapItemInfo.csv lacks");
    EXPECT_TRUE(battle->cells.empty());
    std::string error;
    EXPECT_FALSE(dragCells(*harness, {20, 11}, error));
}

// Level 8: the hero (9), a sliding floor (10), empty floor (11), a still object (12).
TEST_F(Review, TheHeroWalksOverASlidingFloorAndIsRefusedByAStillObject) {
    open(8);
    drag({9, 10, 11, 12, 13});
    ASSERT_TRUE(harness->until([this] { return battle->heroGeziID == 10; }, 2));
    EXPECT_EQ(cell(10).mapItemID, 26);
    EXPECT_EQ(cell(10).upperItemID, 0);
    EXPECT_EQ(cell(9).mapItemID, -1);
    ASSERT_TRUE(harness->until([this] { return battle->heroAction == 4; }, 2)); // straining
    EXPECT_EQ(battle->heroGeziID, 11);
    EXPECT_EQ(battle->heroNextGeziID, 12); // kept until the next step starts
    EXPECT_EQ(cell(10).upperItemID, -9);
    ASSERT_TRUE(untilIdle(1));
    EXPECT_EQ(battle->heroAction, 5);
    EXPECT_EQ(battle->heroGeziID, 11);
    EXPECT_EQ(cell(11).mapItemID, 0);
    EXPECT_EQ(cell(12).mapItemID, 12);
    EXPECT_TRUE(battle->pathInfos.empty());
    EXPECT_EQ(battle->usedSteps, 1);
}

// Levels 14 on: the hero (19) pushes a box (20) right into cell 21, which holds a kind each.
TEST_F(Review, APushGoesOnlyIntoFloorAFreeTrapOrLoweredSpikes) {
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
            EXPECT_EQ(box->getGeziID(), 21);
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

TEST_F(Review, ABoxGoesOntoSpikesOnceTheyAreDown) {
    open(17);
    ASSERT_EQ(cell(21).mapItemID, 22);
    ASSERT_TRUE(harness->until([this] { return battle->spikeState == 1; }, 4));
    drag({19, 20});
    ASSERT_TRUE(untilIdle(2));
    EXPECT_EQ(cell(21).upperItemID, 2);
    EXPECT_EQ(item(21)->getPosition(), centre(21));
}

// Level 9: the hero (1) above a box (10); a box (21) before a spin trap (22).
TEST_F(Review, ABoxPushedDownIsDrawnInItsNewRowAtOnce) {
    open(9);
    MapItem* box = item(10);
    drag({1, 10});
    EXPECT_EQ(box->getLocalZOrder(), cell(19).zOrder); // before it has moved
    EXPECT_EQ(battle->heroSkeleton->getLocalZOrder(), cell(10).zOrder + 1);
    ASSERT_TRUE(untilIdle());
    EXPECT_EQ(box->getLocalZOrder(), cell(19).zOrder);
    EXPECT_EQ(cell(19).mapItemID, 2);
}

TEST_F(Review, PushingABoxOffASpinTrapLeavesTheHeroOnTheTrap) {
    open(9);
    drag({1, 10});
    ASSERT_TRUE(untilIdle());
    drag({10, 11, 20});
    ASSERT_TRUE(untilIdle());
    drag({20, 21}); // onto the spin trap
    ASSERT_TRUE(untilIdle());
    EXPECT_EQ(cell(22).mapItemID, 24);
    EXPECT_EQ(cell(22).upperItemID, 2);
    EXPECT_EQ(battle->heroAction, 5);
    drag({21, 22}); // and off it again
    ASSERT_TRUE(harness->until([this] { return battle->heroAction == 6; }, 2));
    EXPECT_EQ(battle->heroGeziID, 22);
    EXPECT_EQ(cell(22).mapItemID, 24);
    EXPECT_EQ(cell(22).upperItemID, 0);
    EXPECT_EQ(cell(23).mapItemID, 2);
    ASSERT_TRUE(harness->until([this] { return battle->loseShown; }, 3)); // the spin loses the play
}

// Level 10: the hero (1), an ice box (10) above a spin trap (19) above a still object (28).
TEST_F(Review, AnIceBoxPushedOffASpinTrapSlidesTheWayItWasPushed) {
    open(10);
    MapItem* ice = item(10);
    drag({1, 10});
    ASSERT_TRUE(untilIdle());
    frames(2);
    ASSERT_EQ(ice->getGeziID(), 19); // it rests on the spin trap, stopped by the object below
    EXPECT_EQ(cell(19).upperItemID, 4);
    drag({10, 9, 18});
    ASSERT_TRUE(untilIdle());
    drag({18, 19}); // pushed right; the hero lands on the spin trap and spins
    ASSERT_TRUE(harness->until([this] { return battle->heroAction == 6; }, 2));
    frames(2);
    EXPECT_EQ(ice->slideDirection, 3);
    ASSERT_TRUE(harness->until([&] { return ice->slidePath.empty() && ice->getGeziID() != 20; }, 6));
    EXPECT_EQ(ice->getGeziID(), 26);
    EXPECT_EQ(cell(26).mapItemID, 4);
    EXPECT_EQ(cellsHolding(4), 1);
}

// Level 11: the hero (0), an ice box (1), a fire trap (2).
TEST_F(Review, UndoPutsBackAnIceBoxThatMeltedAndTheFireItPutOut) {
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
    EXPECT_EQ(ice->getGeziID(), 1);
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
TEST_F(Review, UndoWhileAnIceBoxSlidesLeavesItWhereTheGridSaysItIs) {
    open(12);
    MapItem* ice = item(10);
    drag({9, 10});
    ASSERT_TRUE(untilIdle());
    frames(50); // it slides on, a cell every 0.7 s
    ASSERT_GT(ice->getGeziID(), 11);
    battle->restoreLastSnapshot();
    frames(600);
    EXPECT_EQ(ice->getGeziID(), 10);
    EXPECT_EQ(ice->getPosition(), centre(10));
    EXPECT_EQ(ice->getTag(), 10);
    EXPECT_EQ(cell(10).mapItemID, 4);
    EXPECT_EQ(cellsHolding(4), 1);
}

// Level 13: as level 12, with a guard held still at cell 14.
TEST_F(Review, AGuardInTheWayStopsASlideForGood) {
    open(13);
    battle->guardsActive = false;
    MapItem* ice = item(10);
    drag({9, 10});
    ASSERT_TRUE(harness->until([&] { return ice->getGeziID() == 13 && ice->slidePath.empty(); }, 5));
    EXPECT_EQ(cell(13).mapItemID, 4);
    EXPECT_EQ(ice->getPosition(), centre(13));
    battle->guards[0]->setGeziID(23); // the guard leaves; the box stays where it stopped
    battle->guards[0]->setNextGeziID(23);
    frames(120);
    EXPECT_EQ(ice->getGeziID(), 13);
}

// Level 1: the hero (40) below an invisible blocker (31), beside empty floor (39, 38) that leads
// to a sliding floor (30) and an edge fixture (47).
TEST_F(Review, ThePathEntersASlidingFloorButNeverAnInvisibleBlockerOrAnEdgeFixture) {
    open(1);
    struct Drag {
        std::vector<int> cells, path;
    };
    for (const Drag& d :
         {Drag{{40, 31}, {}}, Drag{{40, 39, 38, 47}, {39, 38}}, Drag{{40, 39, 30}, {39, 30}}}) {
        harness->down(centre(d.cells.front()));
        for (std::size_t i = 1; i < d.cells.size(); ++i)
            harness->move(centre(d.cells[i]));
        EXPECT_EQ(path(), d.path);
        for (auto back = d.cells.rbegin() + 1; back != d.cells.rend(); ++back)
            harness->move(centre(*back)); // back the same way: the path empties again
        harness->up(centre(40));
        frames(1);
        EXPECT_TRUE(path().empty());
    }
    EXPECT_EQ(battle->usedSteps, 0);
}
