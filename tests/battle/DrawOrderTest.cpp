// The level's draw order where pictures reach past their cells: a cage's roof under the door of
// the row above (every shipped level that has one).
#include "apps/harness/Harness.h"
#include "apps/harness/Script.h"
#include "game/app/LevelStart.h"
#include "game/battle/GameBattleLayer.h"
#include "game/battle/MapItem.h"
#include "game/data/InfoVector.h"
#include "game/data/KindTraits.h"
#include "game/rules/LevelState.h"

#include <gtest/gtest.h>
#include <sstream>

// Launches the shipped game once, then steps a script through each level and compares local draw
// orders in the running battle. For a level with a door, it looks for a cage exactly one row below
// and expects a smaller z-order than the door's.
TEST(DrawOrder, ACageUnderADoorIsDrawnBelowTheDoor) {
    Harness harness(Harness::Options{CAGEBREAK_ASSETS, ""});
    harness.launch();
    std::istringstream load("goto map\n");
    std::ostringstream out, err;
    ASSERT_EQ(runScript(load, harness, out, err), 0) << err.str();
    const int levels = static_cast<int>(InfoVector::getInstance()->getMapInfo().size());
    int checked = 0;
    for (int level = 1; level <= levels; ++level) {
        std::istringstream go("goto level " + std::to_string(level) + "\n");
        ASSERT_EQ(runScript(go, harness, out, err), 0) << err.str();
        GameBattleLayer* battle = runningBattle();
        ASSERT_NE(battle, nullptr);
        if (!battle->door)
            continue;
        // Cells are numbered row by row, so adding one row's width keeps the column: with nine
        // columns, a door at 26 gives 35.
        const int below = battle->door->getGeziID() + rules::kColumns;
        for (const MapItem* item : battle->objectNodes)
            if (item && item->getItemID() == cell::kCage && item->getGeziID() == below) {
                ++checked;
                EXPECT_LT(item->getLocalZOrder(), battle->door->getLocalZOrder()) << "level " << level;
            }
    }
    // Without this count the test would pass even if no cage had matched and nothing had been
    // compared.
    EXPECT_GE(checked, 2) << "levels 17 and 20 have a cage under their exit";
}
