// Building a level: the map file, the cells from the layout, the actors and their tags, positions
// and first animations (each code on the "objects" pack's levels), the cell arithmetic, and data
// that break the contract.
#include "tests/battle/BattleFixture.h"

#include "apps/harness/Script.h"

#include "engine/ui/WidgetLookup.h"

#include <algorithm>
#include <sstream>

// Cell ids run row by row, nine to a row, so id = row * 9 + column: cell 23 is 2 * 9 + 5, and five
// rows give the 45 cells expected here.
TEST_F(BattleTest, CellsTakeTheirPlaceFromTheLayoutAndTheirContentFromTheMap) {
    start(1);
    ASSERT_EQ(battle->getLevelFault(), "");
    EXPECT_EQ(battle->rowCount, 5);
    EXPECT_EQ(battle->colCount, 9);
    ASSERT_EQ(battle->cells.size(), 45u);
    const _GeziInfo& c = cell(23); // row 2, column 5, from the widget "gezi2_5"
    EXPECT_EQ(c.geziID, 23);
    EXPECT_EQ(c.row, 2);
    EXPECT_EQ(c.col, 5);
    EXPECT_EQ(c.zOrder, 9);
    // Columns lie 60 units apart and x grows with the column: 240 + 300 = 540. Rows run the other
    // way, y falling by 60 with each one, so row 2 lies at 480 - 120 = 360.
    EXPECT_EQ(c.posX, 240 + 60 * 5);
    EXPECT_EQ(c.posY, 480 - 60 * 2);
    // This is the upper value of a cell on which nothing lies at load. It is not the same as 0,
    // which the spike tests read from a cell once the hero has come to stand on it.
    EXPECT_EQ(c.upperItemID, -9);
    EXPECT_EQ(cell(12).mapItemID, -2);
    EXPECT_EQ(cell(26).mapItemID, 9);
    EXPECT_EQ(battle->heroGeziID, 20);
    // The hero's current and next cell agree while it stands still, and a level starts that way.
    EXPECT_EQ(battle->heroNextGeziID, 20);
}

TEST_F(BattleTest, AFractionalWidgetIsTruncatedAndAShortMapRowIsNamedButPlays) {
    start(14);
    ASSERT_EQ(battle->getLevelFault(), "");
    // The log counts rows from 0, so "row 1" is the second row of the map, the one that holds
    // cells 9 to 17.
    EXPECT_TRUE(logged("MapInfo/map14.csv row 1: 7 cells, a map row needs 9"));
    const _GeziInfo& c = cell(0); // widget at (100.7, 200.2), 64.9 x 63.5
    EXPECT_EQ(c.posX, 100);
    EXPECT_EQ(c.posY, 200);
    EXPECT_EQ(c.width, 64);
    EXPECT_EQ(c.height, 63);
    // The rectangle's corner is worked out from the truncated centre and size with whole-number
    // halves: 100 - 64 / 2 = 68, and 200 - 63 / 2 = 200 - 31 = 169.
    EXPECT_EQ(c.rect, engine::Rect(68, 169, 64, 63));
    EXPECT_EQ(cell(8).mapItemID, -1);  // cells after the ninth are ignored
    // Seven values fill cells 9 to 15 of that row, so cell 16 is the first one that has to be
    // filled in.
    EXPECT_EQ(cell(16).mapItemID, -2); // the short row is filled up with blocked cells
    EXPECT_EQ(battle->heroGeziID, 9);
}

// Directions are 0 up, 1 down, 2 left and 3 right, and -1 stands for no answer. The three helpers
// tested here share that numbering with the guards and the hero.
TEST_F(BattleTest, CellArithmeticStaysInsideTheGrid) {
    start(1);
    struct Next {
        int from, direction, to;
    };
    // Up and down change the id by 9, left and right by 1. The side edges need their own check,
    // because 18 - 1 = 17 and 17 + 1 = 18 are real cells, but in the neighbouring row. Ids outside
    // 0 to 44 and the unknown direction 4 give -1 as well.
    for (const Next& n : std::vector<Next>{{18, 2, -1},
                                           {9, 2, -1},
                                           {4, 0, -1},
                                           {40, 1, -1},
                                           {17, 3, -1},
                                           {20, 0, 11},
                                           {20, 1, 29},
                                           {20, 2, 19},
                                           {20, 3, 21},
                                           {-1, 0, -1},
                                           {45, 0, -1},
                                           {20, 4, -1}})
        EXPECT_EQ(battle->getItemNextGeziID(n.from, n.direction), n.to)
            << n.from << " towards " << n.direction;
    struct Direction {
        int from, to, direction;
    };
    // The two cells need not be neighbours, only in one row or one column: 38 and 11 share column
    // 2 and lie three rows apart. The same cell twice, or a diagonal such as 20 to 30, has no
    // direction.
    for (const Direction& d : std::vector<Direction>{
             {38, 11, 0}, {11, 38, 1}, {22, 19, 2}, {19, 22, 3}, {20, 20, -1}, {20, 30, -1}})
        EXPECT_EQ(battle->getPathDirection(d.from, d.to), d.direction) << d.from << " to " << d.to;
    struct Edge {
        int id, direction;
    };
    // The result is the outer edge that the cell lies on. Top and bottom win over the sides, so
    // corner 8 gives 0 and corner 44 gives 1. The inner cell 20 gives 0 too, so a 0 does not prove
    // that a cell is on the top edge.
    for (const Edge& e : std::vector<Edge>{{0, 0}, {8, 0}, {36, 1}, {44, 1}, {18, 2}, {26, 3}, {20, 0}})
        EXPECT_EQ(battle->getItemDirection(&cell(e.id)), e.direction) << "cell " << e.id;
}

// The tag tells where an actor started and of what sort it is: a box uses the bare cell id, a
// fixture adds itemTagBase and a guard adds guardTagBase. One cell can therefore hold a fixture
// and a box without their tags clashing.
TEST_F(BattleTest, ActorsAreTaggedAndGuardsTakeTheirDirectionAndRouteInMapOrder) {
    start(2);
    // A dynamic_cast of a null pointer is null, so this one check catches a missing node as well
    // as a node of another class.
    EXPECT_NE(dynamic_cast<MapItem*>(battle->getMapItemByTag(1)), nullptr);  // a box: its cell
    EXPECT_NE(dynamic_cast<MapItem*>(battle->getMapItemByTag(22)), nullptr); // the heavy box
    EXPECT_EQ(battle->getMapItemByTag(GameBattleLayer::itemTagBase + 24), battle->getChildByTag(124));
    EXPECT_EQ(battle->door, battle->getMapItemByTag(GameBattleLayer::itemTagBase + 8));
    EXPECT_EQ(battle->cagesLeft, 1);
    // The door at the top-right corner sits on the top edge of its cell.
    EXPECT_EQ(battle->door->getPosition(),
              engine::Vec2(static_cast<float>(cell(8).posX),
                           static_cast<float>(cell(8).posY - cell(8).height / 2)));
    EXPECT_EQ(battle->switchItem->getRotation(), 90); // on the right edge

    start(5);
    ASSERT_EQ(battle->guardCount, 1);
    MapGuard* g = guard();
    EXPECT_EQ(g, battle->getMapItemByTag(GameBattleLayer::guardTagBase + 19));
    EXPECT_EQ(g->getDirection(), 3);
    // The route begins with the guard's own cell, and its first step, 19 to 20, agrees with the
    // direction 3 checked above.
    EXPECT_EQ(battle->state.shape->routes[0], std::vector<int>({19, 20, 21, 22, 23}));
    EXPECT_EQ(g->getScale(), 0.85f);
    // The guard is not entered in the grid: its starting cell reads as empty floor, and its place
    // is kept in the rules' state instead.
    EXPECT_EQ(cell(19).mapItemID, -1);
    EXPECT_EQ(battle->iceEffects.size(), 1u);
}

TEST_F(BattleTest, ActorsPlayTheirAnimationsMirroredToTheRight) {
    start(5);
    MapGuard* g = guard();
    // The guards are held still, so that a patrol does not replace the actions set below.
    rulesState().guardsActive = false;
    struct Case {
        int direction, action;
        const char* name;
        float scaleX;
    };
    // Direction 3 is the one that is mirrored, with scale -1. The animation name does not follow
    // one scheme: walking right plays "walk3", while standing right borrows the left-facing
    // "standby2".
    for (const Case& c : std::vector<Case>{{3, 0, "walk3", -1},
                                           {3, 3, "standby2", -1},
                                           {2, 0, "walk2", 1},
                                           {3, 2, "jumping3", -1},
                                           {1, 4, "baozha1", 1}}) {
        g->setDirection(c.direction);
        g->setAction(c.action);
        // The rules hold a direction and an action of their own beside those of the figure. Both
        // are set alike, so that the two do not disagree.
        rulesState().guards[0].direction = c.direction;
        rulesState().guards[0].action = c.action;
        EXPECT_EQ(g->getSkeleton()->getCurrentAnimationName(), c.name);
        EXPECT_EQ(g->getSkeleton()->getScaleX(), c.scaleX) << c.name;
    }
    // The hero takes the action first and the direction second: 4 is the push and 3 is right,
    // which gives the left-facing "sokoban2" mirrored.
    battle->setHeroAction(4, 3);
    EXPECT_EQ(battle->heroSkeleton->getCurrentAnimationName(), "sokoban2");
    EXPECT_EQ(battle->heroSkeleton->getScaleX(), -1);
    battle->setHeroAction(6, 0);
    EXPECT_EQ(battle->heroSkeleton->getCurrentAnimationName(), "zhuan");
    EXPECT_EQ(battle->heroSkeleton->getScaleX(), -1); // the spin keeps the mirroring
    // An object of a kind without animations keeps the action it is given, and starts at -1.
    MapItem* floor = MapItem::createMapItem(InfoVector::getInstance()->getMapItemInfoById(26));
    ASSERT_NE(floor, nullptr);
    EXPECT_EQ(floor->getActionID(), -1);
    EXPECT_EQ(floor->getGeziID(), 0);
    floor->setAction(26, 5, 0);
    EXPECT_EQ(floor->getActionID(), 5);
}

// The line is the complete log text, prefix included, because it is compared both with the log and
// with the level's own fault.
struct FaultCase {
    int level;
    const char* line; // the one log line that names the file and the fault
};

TEST_F(BattleTest, DataThatBreakTheContractLeaveAnInertLevelAndOneClearLine) {
    // The row count is tried beyond both ends of its range, with 12 rows and with 0. Guards and
    // routes are numbered in the messages as the data number them, and the widget gezi1_4 stands
    // for row 1, column 4.
    const FaultCase cases[] = {
        {10, "GameBattleLayer: MapInfo/map10.csv: the map has 12 rows; a level has 1 to 11"},
        {11, "GameBattleLayer: Info/MapInfo.csv: level 11: guard 2 (cell 25) has no facing (0-3) in the "
             "level row"},
        {12,
         "GameBattleLayer: Info/GuardPathInfo.csv: level 12: guard 1's route 3 leaves the grid at cell 90"},
        {13, "GameBattleLayer: UI/holes/holes.json: there is no cell widget gezi1_4 for the map "
             "MapInfo/map13.csv"},
        {15, "GameBattleLayer: MapInfo/map15.csv: the map has 0 rows; a level has 1 to 11"},
        {16, "GameBattleLayer: Info/GuardPathInfo.csv: level 16: guard 1's route 4 has fewer than two cells"},
    };
    for (const FaultCase& c : cases) {
        start(c.level);
        EXPECT_TRUE(logged(c.line)) << c.line;
        // The log line is the fault text with the class name before it, so the two must stay in
        // step when either wording changes.
        EXPECT_EQ("GameBattleLayer: " + battle->getLevelFault(), c.line);
        // A refused level keeps no cells at all, so there is no half-built grid for later input to
        // work on.
        EXPECT_TRUE(battle->cells.empty());
        // The harness reports it, and play on the broken level changes nothing and crashes nothing.
        EXPECT_EQ(levelSection(*harness)["fault"], battle->getLevelFault());
        // Raw touches go in first, since they reach the level without the checks that dragCells
        // makes on cell numbers.
        harness->down({300, 300});
        harness->move({360, 300});
        harness->up({360, 300});
        harness->wait(1);
        std::string error;
        // Cell 20 would be valid on an ordinary grid; here the helper must refuse it because there
        // are no cells.
        EXPECT_FALSE(dragCells(*harness, {20}, error));
    }
}

// A script that cannot be run returns 2 and names the line at fault. Each case is a script of one
// line, so the number is 1 throughout.
TEST_F(BattleTest, ScriptCommandsRejectBadLines) {
    start(1);
    struct Case {
        const char* line;
        const char* error;
    };
    // The bounds come from what is loaded: level 1 has 45 cells, so 450 is refused, and the level
    // table has 17 rows, so 99 is.
    for (const Case& c :
         std::vector<Case>{{"goto level 99", "line 1: there is no level 99 (Info/MapInfo.csv has 17 levels)"},
                           {"goto level x", "line 1: N must be a whole number, not 'x'"},
                           {"goto 3", "line 1: usage: goto title|loading|map | goto level N"},
                           {"drag 20 x", "line 1: CELL must be a whole number, not 'x'"},
                           {"drag 20 450", "line 1: cell 450 is outside the grid of 45 cells"},
                           {"until idle now", "line 1: usage: until idle [max SECONDS]"}}) {
        std::istringstream script(c.line);
        std::ostringstream out, err;
        EXPECT_EQ(runScript(script, *harness, out, err), 2) << c.line;
        // The whole error stream is compared, so a second message or a missing line end would fail
        // the case too.
        EXPECT_EQ(err.str(), std::string(c.error) + "\n");
    }
}

// The look comes from a counter in InfoVector that outlives the level and wraps after three. The
// level's cage has left it at 1, so the next three cages take looks 1, 2 and 0.
TEST_F(BattleTest, CagesTakeTheirThreeLooksInTurnAcrossLevels) {
    start(2); // its one cage takes the first look
    EXPECT_EQ(InfoVector::getInstance()->peekLaoLongID(), 1);
    _MapItemInfo* cageKind = InfoVector::getInstance()->getMapItemInfoById(8);
    std::vector<std::string> files;
    for (int i = 0; i < 3; ++i) {
        MapItem* cage = MapItem::createMapItem(cageKind);
        ASSERT_NE(cage->getSkeleton()->getData(), nullptr);
        files.push_back(cage->getSkeleton()->getData()->file);
        // The second cage made here has look 2, the one that is drawn smaller and 10 units lower.
        if (i == 1) {
            EXPECT_EQ(cage->getSkeleton()->getScale(), 0.9f);
            EXPECT_EQ(cage->getSkeleton()->getPositionY(), -10);
        }
    }
    EXPECT_EQ(files,
              std::vector<std::string>({"spine/laolong_1/skeleton.json", "spine/laolong_2/skeleton.json",
                                        "spine/laolong_0/skeleton.json"}));
}

TEST_F(BattleTest, TheHudDrawsOverEveryActorAndTheCellsDrawUnderThem) {
    start(5); // a guard on row 2, the hero in the bottom row
    std::vector<engine::Node*> order;
    battle->forEachInDrawOrder([&](engine::Node* node) { order.push_back(node); });
    // The result is the node's place in the drawing order, a higher one being drawn later and so
    // on top. A node that is not found gives the size of the list.
    const auto at = [&](const engine::Node* node) {
        return std::find(order.begin(), order.end(), node) - order.begin();
    };
    const auto named = [&](const std::string& name) {
        return std::find_if(order.begin(), order.end(),
                            [&](const engine::Node* n) { return n->getName() == name; }) -
               order.begin();
    };
    const auto clock = at(engine::ui::findWidgetByPath(battle->rootWidget, "background/title_1"));
    // This must hold before the comparisons below mean anything: a clock that was not found would
    // have the highest index, and every actor found would seem to be drawn beneath it.
    ASSERT_LT(clock, static_cast<long>(order.size()));
    EXPECT_LT(at(battle->heroSkeleton), clock);
    EXPECT_LT(at(guard()), clock);
    EXPECT_LT(named("gezi0_0"), at(battle->heroSkeleton));
    // This is the last cell, in the bottom row, while the guard is on row 2. The cells therefore
    // lie beneath the actors as a group and are not sorted among them by row.
    EXPECT_LT(named("gezi4_8"), at(guard()));
}

// Level 1 holds one object of nearly every kind; its first map row has eleven values.
TEST_F(ObjectLevels, EachCodeIsPlacedWithItsTagDepthOffsetAndFirstAnimation) {
    open(1, false);
    ASSERT_EQ(battle->getLevelFault(), "");
    EXPECT_EQ(battle->rowCount, 6);
    EXPECT_EQ(battle->colCount, 9);
    EXPECT_EQ(cell(8).mapItemID, -1); // the two values after the ninth are dropped
    // The depth is added to the draw order of the cell, and dx and dy to its centre. Both are
    // offsets, so the table does not depend on where the layout puts the cells.
    struct Placed {
        int cell, tag, depth, dx, dy;
        const char* animation; // "" for a still picture
        bool loops;
    };
    // Tags equal to the cell belong to pieces that sort with their row, at depth 0, and tags of
    // 100 + cell to fixtures, which mostly lie one step below it. The pressure plate on cell 26 is
    // the exception: tag 126, two steps above its row and 10 units higher.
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
        // The skeleton is examined just for the cases that name an animation; a still picture is
        // checked for its place, tag and depth alone.
        if (*p.animation) {
            ASSERT_NE(it->getSkeleton(), nullptr);
            EXPECT_EQ(it->getSkeleton()->getCurrentAnimationName(), p.animation);
            EXPECT_EQ(it->getSkeleton()->isCurrentAnimationLooping(), p.loops);
        }
    }
    // Sliding floors and the invisible blocker make nothing.
    for (int id : {30, 31, 32, 33, 34}) {
        // Both tag schemes are tried, since an object made by mistake could be filed under either.
        EXPECT_EQ(battle->getMapItemByTag(id), nullptr) << id;
        EXPECT_EQ(battle->getMapItemByTag(100 + id), nullptr) << id;
    }
    // Edge fixtures face out of the grid, at half speed; the ones on the sides are stretched.
    struct Edge {
        int tag;
        float rotation, scaleX, scaleY;
    };
    // The tags stand for cells 0, 9, 17 and 47, on the top, left, right and bottom edge. After a
    // quarter turn the figure's own x axis runs up and down the screen, so a scaleX of 1.3 makes
    // the side fixtures longer along their edge.
    for (const Edge& e :
         {Edge{100, 0, 1, 1}, Edge{109, 270, 1.3f, 0.9f}, Edge{117, 90, 1.3f, 0.9f}, Edge{147, 180, 1, 1}}) {
        MapItem* it = item(e.tag);
        ASSERT_NE(it, nullptr);
        EXPECT_EQ(it->getRotation(), e.rotation) << e.tag;
        EXPECT_FLOAT_EQ(it->getScaleX(), e.scaleX) << e.tag;
        EXPECT_FLOAT_EQ(it->getScaleY(), e.scaleY) << e.tag;
        EXPECT_FLOAT_EQ(it->getSkeleton()->getTimeScale(), 0.5f) << e.tag;
    }
    // Boxes are grouped by kind, and index 2 is the group of the ice boxes.
    EXPECT_EQ(battle->boxes[2].size(), 1u);
    EXPECT_EQ(battle->pickup, item(106));
    EXPECT_EQ(battle->cagesLeft, 1);
    // Comparing whole vectors checks two things at once: that the list holds the very object found
    // by its tag, and that it holds nothing else.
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
TEST_F(ObjectLevels, TheDoorSitsOnItsOuterEdgeAndTheSwitchTurnsOutOfTheGrid) {
    // The door is shifted by 30 units from its cell's centre, while the switch stays on the centre
    // and is only turned.
    struct Door {
        int level, door, switchCell, dx, dy;
        float turn;
        const char* animation;
    };
    // The last digit of the closed door's animation is the direction of its edge: 0 top, 1 bottom,
    // 2 left, 3 right. Doors on the top and bottom shift vertically, those on the sides
    // horizontally. The switches are on cells 2, 38, 9 and 17, one for each edge in the same
    // order.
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

TEST_F(ObjectLevels, CellArithmeticOnASixRowGrid) {
    open(1, false);
    struct Next {
        int from, direction, to;
    };
    // Six rows make 54 cells, so 44 may now step down to 53, while 45 and 53 are in the last row.
    // Cell 54 is the first id outside the grid, and -1 is no direction.
    for (const Next& n : {Next{27, 2, -1}, Next{27, 0, 18}, Next{26, 3, -1}, Next{45, 1, -1}, Next{53, 1, -1},
                          Next{53, 3, -1}, Next{44, 1, 53}, Next{54, 0, -1}, Next{0, -1, -1}})
        EXPECT_EQ(battle->getItemNextGeziID(n.from, n.direction), n.to)
            << n.from << " towards " << n.direction;
    struct Direction {
        int from, to, direction;
    };
    // Cells 8 and 9 follow each other by number but lie at opposite ends of two rows, so there is
    // no direction between them. 49 to 4 spans the whole of column 4.
    for (const Direction& d :
         {Direction{49, 4, 0}, Direction{4, 49, 1}, Direction{13, 9, 2}, Direction{9, 13, 3},
          Direction{13, 13, -1}, Direction{13, 23, -1}, Direction{8, 9, -1}})
        EXPECT_EQ(battle->getPathDirection(d.from, d.to), d.direction) << d.from << " to " << d.to;
    struct Edge {
        int cell, direction;
    };
    // The bottom edge moves with the row count: it is now 45 to 53, and its corner 53 still counts
    // as bottom rather than right.
    for (const Edge& e :
         {Edge{0, 0}, Edge{8, 0}, Edge{45, 1}, Edge{53, 1}, Edge{9, 2}, Edge{17, 3}, Edge{22, 0}})
        EXPECT_EQ(battle->getItemDirection(&cell(e.cell)), e.direction) << e.cell;
}

// Level 7: guards at cells 1 and 39 (directions 3 and 2, routes 1 and 2), cages at 7 and 13.
TEST_F(ObjectLevels, GuardsTakeTheirDirectionAndRouteInMapOrderAndLeaveEmptyFloor) {
    open(7, false);
    ASSERT_EQ(battle->guards.size(), 2u);
    EXPECT_EQ(battle->guardCount, 2);
    EXPECT_EQ(ruleOf(guard(0)).cell, 1);
    EXPECT_EQ(guard(0)->getDirection(), 3);
    // Routes are stored by the guard's place in map order, so index 0 belongs to the guard on cell
    // 1, the first one met in the map.
    EXPECT_EQ(battle->state.shape->routes[0], std::vector<int>({1, 2, 3}));
    EXPECT_EQ(ruleOf(guard(1)).cell, 39);
    EXPECT_EQ(guard(1)->getDirection(), 2);
    EXPECT_EQ(battle->state.shape->routes[1], std::vector<int>({39, 40, 41}));
    for (int id : {1, 39}) {
        EXPECT_EQ(cell(id).mapItemID, -1);
        EXPECT_EQ(cell(id).upperItemID, -9);
        // A guard is drawn one step above its cell's row, the same depth as the hero.
        EXPECT_EQ(battle->getMapItemByTag(200 + id)->getLocalZOrder(), cell(id).zOrder + 1);
        EXPECT_FLOAT_EQ(battle->getMapItemByTag(200 + id)->getScaleX(), 0.85f);
    }
    EXPECT_EQ(guard(1)->getSkeleton()->getCurrentAnimationName(), "standby2"); // standing at load
    EXPECT_EQ(battle->cagesLeft, 2);
}

TEST_F(ObjectLevels, EveryHeroActionPlaysItsAnimationMirroredOnlyToTheRight) {
    open(8, false);
    struct Case {
        int action, direction;
        const char* name;
        bool loops;
        float scaleX;
    };
    // Unlike the guards, the hero has no right-facing animations in these cases: direction 3 plays
    // the name ending in 2 with scale -1. Running and standing loop, while the others play once.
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
    // This relies on the last case of the loop, which left the hero standing and facing down.
    EXPECT_EQ(battle->heroSkeleton->getCurrentAnimationName(), "standby1");
    EXPECT_EQ(battle->heroAction, 9);
    EXPECT_EQ(battle->heroDirection, 2);
}
