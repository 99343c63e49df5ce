// Drawing a path with the finger, committing it as one move, and walking it.
#include "tests/battle/BattleFixture.h"

#include "engine/scene/Sprite.h"

namespace {
constexpr int kHero = 20; // level 1: the hero stands in row 2, column 2
}

TEST_F(BattleTest, APressAwayFromTheHeroDrawsNothingAndCostsNoStep) {
    start(1);
    harness->down(centre(21));
    harness->move(centre(22));
    harness->up(centre(22));
    EXPECT_TRUE(path().empty());
    EXPECT_EQ(battle->usedSteps, 0);
    drag({kHero}); // a tap on the hero commits nothing either
    EXPECT_EQ(battle->usedSteps, 0);
    EXPECT_TRUE(battle->canDraw);
}

TEST_F(BattleTest, GoingBackCancelsTheLastStepButALoopIsKept) {
    start(1);
    harness->down(centre(kHero));
    for (int id : {21, 22, 21})
        harness->move(centre(id));
    EXPECT_EQ(path(), std::vector<int>({21}));
    for (int id : {20, 19, 28, 29, 20}) // back to the start, then round a square to it again
        harness->move(centre(id));
    EXPECT_EQ(path(), std::vector<int>({19, 28, 29, 20}));
    harness->up(centre(20));
    ASSERT_TRUE(untilIdle());
    EXPECT_EQ(battle->heroGeziID, kHero);
    EXPECT_EQ(battle->usedSteps, 1);
}

struct BlockedCase {
    int level;
    std::vector<int> approach; // the path drawn up to the blocked cell
    int blocked;
    int after; // a valid neighbour, which the path takes next
};

TEST_F(BattleTest, APathNeverEntersBlockedKinds) {
    const BlockedCase cases[] = {
        {1, {21}, 12, 22},                        // -2, blocked cell
        {1, {21}, 30, 22},                        // 28, invisible blocker
        {1, {21, 22, 13}, 4, 14},                 // 25, object in its own list
        {2, {11, 12, 13, 14, 15, 16, 17}, 8, 26}, // 10, closed door
    };
    for (const BlockedCase& c : cases) {
        start(c.level);
        harness->down(centre(kHero));
        for (int id : c.approach)
            harness->move(centre(id));
        harness->move(centre(c.blocked));
        EXPECT_EQ(path(), c.approach) << "blocked cell " << c.blocked;
        harness->move(centre(c.after));
        std::vector<int> grown = c.approach;
        grown.push_back(c.after);
        EXPECT_EQ(path(), grown) << "blocked cell " << c.blocked;
        harness->up(centre(c.after));
    }
}

TEST_F(BattleTest, ALongPathIsOneMoveAndEachStepTakesThirtySixFrames) {
    start(1);
    // Nine steps: right along row 2 to the exit's neighbour, then down and back left.
    drag({kHero, 21, 22, 23, 24, 25, 34, 33, 32, 31});
    EXPECT_EQ(battle->usedSteps, 1);
    EXPECT_FALSE(battle->canDraw);
    EXPECT_EQ(battle->heroAction, kHeroRun); // walking
    // The release frame starts the first step; it arrives 36 frames later counting that frame.
    frames(34);
    EXPECT_EQ(battle->heroGeziID, kHero);
    frames(1);
    EXPECT_EQ(battle->heroGeziID, 21);
    // The next step starts on the next frame and takes as long.
    frames(36);
    EXPECT_EQ(battle->heroGeziID, 22);
    ASSERT_TRUE(untilIdle());
    EXPECT_EQ(battle->heroGeziID, 31);
    EXPECT_EQ(battle->heroAction, kHeroStand);
    EXPECT_EQ(battle->heroDirection, 2);
    EXPECT_EQ(battle->usedSteps, 1);
    EXPECT_EQ(cell(31).mapItemID, 0);
    EXPECT_EQ(cell(kHero).mapItemID, -1);
    EXPECT_EQ(levelSection(*harness)["hero"]["position"], nlohmann::json({cell(31).posX, cell(31).posY}));
}

TEST_F(BattleTest, ThePathShowsDotsConnectorsAndAnArrowTurnedTowardsTheLastStep) {
    start(1);
    harness->down(centre(kHero));
    harness->move(centre(11)); // one step up
    frames(1);                 // the display is rebuilt by the frame
    const auto& marks = battle->pathLayer->getChildren();
    ASSERT_EQ(marks.size(), 2u); // the arrow and one connector, no dot
    auto* arrow = dynamic_cast<engine::Sprite*>(marks[0]);
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->getRotation(), -90);
    EXPECT_EQ(marks[1]->getRotation(), 90);
    EXPECT_EQ(marks[1]->getAnchorPoint(), engine::Vec2(0, 0.5f));
    harness->move(centre(2)); // up again into row 0
    frames(1);
    EXPECT_EQ(battle->pathLayer->getChildrenCount(), 4u); // dot + connector, arrow + connector
    harness->up(centre(2));
    ASSERT_TRUE(untilIdle());
    frames(1);
    EXPECT_EQ(battle->pathLayer->getChildrenCount(), 0u); // the display empties when the move ends
}

TEST_F(BattleTest, AGuardAboutToEnterTheNextCellStopsTheHeroInFrontOfIt) {
    start(8);
    rulesState().guardsActive = false;
    rulesState().guards[0].next = 21;
    drag({22, 21, 12});
    frames(1);
    EXPECT_TRUE(battle->canDraw);
    EXPECT_EQ(battle->heroGeziID, 22);
    EXPECT_EQ(battle->heroNextGeziID, 22);
    EXPECT_EQ(battle->heroAction, kHeroStand);
    EXPECT_TRUE(battle->pathInfos.empty()); // the rest of the path is dropped
    EXPECT_EQ(battle->usedSteps, 1);
}

TEST_F(BattleTest, AWalkEndsAtACageItOpensEvenIfThePathGoesOn) {
    start(2);
    drag({kHero, 11, 12, 13, 14, 15, 24, 25, 34});
    ASSERT_TRUE(untilIdle());
    EXPECT_EQ(battle->heroGeziID, 24);
    EXPECT_EQ(battle->cagesLeft, 0);
    EXPECT_FALSE(battle->getMapItemByTag(GameBattleLayer::itemTagBase + 24)->isVisible());
    EXPECT_TRUE(battle->cageEffect->isVisible());
    EXPECT_EQ(cell(24).mapItemID, 0);
    EXPECT_EQ(cell(24).upperItemID, -9);
}

// Level 8: the hero (9), a sliding floor (10), empty floor (11), a still object (12).
TEST_F(ObjectLevels, TheHeroWalksOverASlidingFloorAndIsRefusedByAStillObject) {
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
    EXPECT_EQ(battle->heroAction, kHeroStand);
    EXPECT_EQ(battle->heroGeziID, 11);
    EXPECT_EQ(cell(11).mapItemID, 0);
    EXPECT_EQ(cell(12).mapItemID, 12);
    EXPECT_TRUE(battle->pathInfos.empty());
    EXPECT_EQ(battle->usedSteps, 1);
}

// Level 1: the hero (40) below an invisible blocker (31), beside empty floor (39, 38) that leads
// to a sliding floor (30) and an edge fixture (47).
TEST_F(ObjectLevels, ThePathEntersASlidingFloorButNeverAnInvisibleBlockerOrAnEdgeFixture) {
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
