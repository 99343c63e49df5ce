// What the player is shown of the guards: the lit cells are the rules' sight, a press on a guard
// shows its route and counts nothing, and being seen shows a mark.
#include "tests/battle/BattleFixture.h"

#include <set>

namespace {

// The distinct cells the guards watch under the rules, as the level must light them.
int watchedCells(const rules::LevelState& s) {
    std::set<int> cells;
    for (const rules::Guard& g : s.guards)
        if (g.state == rules::Guard::kPatrol && !g.frozen) {
            cells.insert(g.sight.begin(), g.sight.end());
            cells.insert(g.sides.begin(), g.sides.end());
        }
    return static_cast<int>(cells.size());
}

} // namespace

TEST_F(GuardLevels, TheLitCellsAreTheCellsEachGuardWatchesFrameByFrame) {
    // A walking guard on a bent route (2), one whose sight a box cuts short (5), one that chases (6).
    for (int level : {2, 5, 6}) {
        begin(level);
        if (level == 6)
            drag({39, 30, 21});
        for (int f = 0; f < 600; ++f) {
            frames(1);
            for (const rules::Guard& g : battle->state.guards) {
                const bool watching = g.state == rules::Guard::kPatrol && !g.frozen;
                const std::vector<int> ahead(g.sight.begin(), g.sight.end());
                const std::vector<int> beside(g.sides.begin(), g.sides.end());
                ASSERT_EQ(GameBattleLayer::sightCellsOf(g, false), watching ? ahead : std::vector<int>{})
                    << "level " << level << ", frame " << f;
                ASSERT_EQ(GameBattleLayer::sightCellsOf(g, true), watching ? beside : std::vector<int>{});
            }
            ASSERT_EQ(battle->litSightCells(), watchedCells(battle->state))
                << "level " << level << ", frame " << f;
        }
        if (level == 5) { // the box on 39 ends the second guard's sight
            const rules::Guard& g = battle->state.guards[1];
            EXPECT_EQ(std::find(g.sight.begin(), g.sight.end(), 39), g.sight.end());
        }
        if (level == 6) {
            EXPECT_EQ(battle->spottedCount, 1);
        }
    }
}

TEST_F(GuardLevels, AFingerOnAGuardShowsItsRouteUntilItLiftsAndMakesNoMove) {
    begin(2);
    const int at = battle->state.guards[0].cell;
    harness->down(centre(at));
    frames(2);
    EXPECT_EQ(battle->routeGuard, 0);
    ASSERT_NE(battle->routeLayer, nullptr);
    EXPECT_NE(battle->routeLayer->getChildByName("routeLegend"), nullptr);
    harness->move(centre(at + 1));
    frames(1);
    EXPECT_TRUE(path().empty());
    harness->up(centre(at + 1));
    frames(1);
    EXPECT_EQ(battle->routeGuard, -1);
    EXPECT_EQ(battle->routeLayer, nullptr);
    EXPECT_EQ(battle->state.usedSteps, 0);
    EXPECT_TRUE(battle->state.canDraw);
}

TEST_F(GuardLevels, AGuardThatSeesTheHeroShowsAMarkBeforeItRuns) {
    begin(6);
    drag({39, 30, 21});
    ASSERT_TRUE(harness->until([this] { return battle->state.guards[0].state == 1; }, 2));
    EXPECT_EQ(battle->spottedCount, 1);
    engine::Node* mark = battle->getChildByName("alert");
    ASSERT_NE(mark, nullptr);
    EXPECT_GT(mark->getPositionY(), guard()->getPositionY());
    frames(90); // it goes once it has been seen
    EXPECT_EQ(battle->getChildByName("alert"), nullptr);
}
