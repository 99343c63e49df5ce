// Building a level: the map file, the cells from the layout, the actors and their tags, the cell
// arithmetic, and data that break the contract.
#include "tests/battle/BattleFixture.h"

#include "apps/harness/Script.h"

#include "engine/ui/WidgetLookup.h"

#include <algorithm>
#include <sstream>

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
    EXPECT_EQ(c.posX, 240 + 60 * 5);
    EXPECT_EQ(c.posY, 480 - 60 * 2);
    EXPECT_EQ(c.upperItemID, -9);
    EXPECT_EQ(cell(12).mapItemID, -2);
    EXPECT_EQ(cell(26).mapItemID, 9);
    EXPECT_EQ(battle->heroGeziID, 20);
    EXPECT_EQ(battle->heroNextGeziID, 20);
}

TEST_F(BattleTest, AFractionalWidgetIsTruncatedAndAShortMapRowIsNamedButPlays) {
    start(14);
    ASSERT_EQ(battle->getLevelFault(), "");
    EXPECT_TRUE(logged("MapInfo/map14.csv row 1: 7 cells, a map row needs 9"));
    const _GeziInfo& c = cell(0); // widget at (100.7, 200.2), 64.9 x 63.5
    EXPECT_EQ(c.posX, 100);
    EXPECT_EQ(c.posY, 200);
    EXPECT_EQ(c.width, 64);
    EXPECT_EQ(c.height, 63);
    EXPECT_EQ(c.rect, engine::Rect(68, 169, 64, 63));
    EXPECT_EQ(cell(8).mapItemID, -1);  // cells after the ninth are ignored
    EXPECT_EQ(cell(16).mapItemID, -2); // the short row is filled up with blocked cells
    EXPECT_EQ(battle->heroGeziID, 9);
}

TEST_F(BattleTest, CellArithmeticStaysInsideTheGrid) {
    start(1);
    struct Next {
        int from, direction, to;
    };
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
    for (const Direction& d : std::vector<Direction>{
             {38, 11, 0}, {11, 38, 1}, {22, 19, 2}, {19, 22, 3}, {20, 20, -1}, {20, 30, -1}})
        EXPECT_EQ(battle->getPathDirection(d.from, d.to), d.direction) << d.from << " to " << d.to;
    struct Edge {
        int id, direction;
    };
    for (const Edge& e : std::vector<Edge>{{0, 0}, {8, 0}, {36, 1}, {44, 1}, {18, 2}, {26, 3}, {20, 0}})
        EXPECT_EQ(battle->getItemDirection(&cell(e.id)), e.direction) << "cell " << e.id;
}

TEST_F(BattleTest, ActorsAreTaggedAndGuardsTakeTheirDirectionAndRouteInMapOrder) {
    start(2);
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
    EXPECT_EQ(g->getPathVector(), std::vector<int>({19, 20, 21, 22, 23}));
    EXPECT_EQ(g->getScale(), 0.85f);
    EXPECT_EQ(cell(19).mapItemID, -1);
    EXPECT_EQ(battle->iceEffects.size(), 1u);
}

TEST_F(BattleTest, ActorsPlayTheirAnimationsMirroredToTheRight) {
    start(5);
    MapGuard* g = guard();
    battle->guardsActive = false;
    struct Case {
        int direction, action;
        const char* name;
        float scaleX;
    };
    for (const Case& c : std::vector<Case>{{3, 0, "walk3", -1},
                                           {3, 3, "standby2", -1},
                                           {2, 0, "walk2", 1},
                                           {3, 2, "jumping3", -1},
                                           {1, 4, "baozha1", 1}}) {
        g->setDirection(c.direction);
        g->setAction(c.action);
        EXPECT_EQ(g->getSkeleton()->getCurrentAnimationName(), c.name);
        EXPECT_EQ(g->getSkeleton()->getScaleX(), c.scaleX) << c.name;
    }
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

struct FaultCase {
    int level;
    const char* line; // the one log line that names the file and the fault
};

TEST_F(BattleTest, DataThatBreakTheContractLeaveAnInertLevelAndOneClearLine) {
    const FaultCase cases[] = {
        {10, "GameBattleLayer: MapInfo/map10.csv: the map has 12 rows; a level has at most 11"},
        {11, "GameBattleLayer: Info/MapInfo.csv: level 11, guard 1 (cell 25): no direction (0-3) in "
             "guardDirections"},
        {12, "GameBattleLayer: Info/GuardPathInfo.csv: level 12, guard 0 (cell 1): route 3 names cell 99, "
             "outside the "
             "9-cell grid of MapInfo/map12.csv"},
        {13, "GameBattleLayer: UI/holes/holes.json: there is no cell widget gezi1_4 for the map "
             "MapInfo/map13.csv"},
        {15, "GameBattleLayer: MapInfo/map15.csv: the map file is missing or has no rows"},
        {16, "GameBattleLayer: Info/GuardPathInfo.csv: level 16, guard 0 (cell 1): route 4 has fewer than "
             "two cells"},
    };
    for (const FaultCase& c : cases) {
        start(c.level);
        EXPECT_TRUE(logged(c.line)) << c.line;
        EXPECT_EQ("GameBattleLayer: " + battle->getLevelFault(), c.line);
        EXPECT_TRUE(battle->cells.empty());
        // The harness reports it, and play on the broken level changes nothing and crashes nothing.
        EXPECT_EQ(levelSection(*harness)["fault"], battle->getLevelFault());
        harness->down({300, 300});
        harness->move({360, 300});
        harness->up({360, 300});
        harness->wait(1);
        std::string error;
        EXPECT_FALSE(dragCells(*harness, {20}, error));
    }
}

TEST_F(BattleTest, ScriptCommandsRejectBadLines) {
    start(1);
    struct Case {
        const char* line;
        const char* error;
    };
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
        EXPECT_EQ(err.str(), std::string(c.error) + "\n");
    }
}

TEST_F(BattleTest, CagesTakeTheirThreeLooksInTurnAcrossLevels) {
    start(2); // its one cage takes the first look
    EXPECT_EQ(InfoVector::getInstance()->peekLaoLongID(), 1);
    _MapItemInfo* cageKind = InfoVector::getInstance()->getMapItemInfoById(8);
    std::vector<std::string> files;
    for (int i = 0; i < 3; ++i) {
        MapItem* cage = MapItem::createMapItem(cageKind);
        ASSERT_NE(cage->getSkeleton()->getData(), nullptr);
        files.push_back(cage->getSkeleton()->getData()->file);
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
    const auto at = [&](const engine::Node* node) {
        return std::find(order.begin(), order.end(), node) - order.begin();
    };
    const auto named = [&](const std::string& name) {
        return std::find_if(order.begin(), order.end(),
                            [&](const engine::Node* n) { return n->getName() == name; }) -
               order.begin();
    };
    const auto clock = at(engine::ui::findWidgetByPath(battle->rootWidget, "background/title_1"));
    ASSERT_LT(clock, static_cast<long>(order.size()));
    EXPECT_LT(at(battle->heroSkeleton), clock);
    EXPECT_LT(at(guard()), clock);
    EXPECT_LT(named("gezi0_0"), at(battle->heroSkeleton));
    EXPECT_LT(named("gezi4_8"), at(guard()));
}
