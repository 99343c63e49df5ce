#include "tests/battle/BattleFixture.h"

#include "engine/scene/Node.h"

TEST_F(BattleTest, SmokeLoadsLevelOne) {
    start(1);
    EXPECT_EQ(battle->getLevelFault(), "");
    EXPECT_EQ(battle->rowCount, 5);
    EXPECT_EQ(battle->heroGeziID, 20);
    for (const auto& l : harness->pendingLog())
        std::cout << l << "\n";
}
