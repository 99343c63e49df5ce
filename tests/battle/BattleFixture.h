#pragma once

#include "apps/harness/BattleScript.h"
#include "apps/harness/Harness.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/battle/GameBattleLayer.h"
#include "game/battle/MapGuard.h"
#include "game/battle/MapItem.h"
#include "game/data/InfoVector.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

// A rule-test level from tests/fixtures/battle, running headless, with helpers to play it.
class BattleTest : public ::testing::Test {
protected:
    // Starts fixture level `number` (counted from 1) and, unless asked not to, waits out its intro.
    void start(int number, bool skipIntro = true, const std::string& root = CAGEBREAK_FIXTURES "/battle") {
        harness.reset(); // one harness at a time: each takes over the engine
        harness = std::make_unique<Harness>(Harness::Options{root, ""});
        harness->launch();
        if (beforeLevel)
            beforeLevel();
        std::string error;
        ASSERT_TRUE(gotoLevel(*harness, number, error)) << error;
        battle = runningBattle();
        ASSERT_NE(battle, nullptr);
        if (skipIntro && battle->getLevelFault().empty()) {
            ASSERT_TRUE(harness->until([this] { return battle->introDone; }, 5));
        }
    }
    void drag(const std::vector<int>& cells) {
        std::string error;
        ASSERT_TRUE(dragCells(*harness, cells, error)) << error;
    }
    // Runs frames until the move under way has ended.
    bool untilIdle(double seconds = 20) {
        return harness->until([] { return battleIdle(); }, seconds);
    }
    void frames(int n) { harness->frames(static_cast<std::uint64_t>(n)); }
    bool logged(const std::string& part) const {
        for (const std::string& line : harness->pendingLog())
            if (line.find(part) != std::string::npos)
                return true;
        return false;
    }
    _GeziInfo& cell(int id) { return *battle->cells[static_cast<std::size_t>(id)]; }
    engine::Vec2 centre(int id) {
        return {static_cast<float>(cell(id).posX), static_cast<float>(cell(id).posY)};
    }
    MapGuard* guard(int i = 0) { return battle->guards[static_cast<std::size_t>(i)]; }
    int shownKind() { return levelSection(*harness)["result"].get<int>(); }
    std::vector<int> path() const {
        std::vector<int> ids;
        for (const _PathInfo* step : battle->pathInfos)
            ids.push_back(step->geziID);
        return ids;
    }

    std::unique_ptr<Harness> harness;
    GameBattleLayer* battle = nullptr;
    // Runs after the launch, before the level is made (to set the store up as a screen would).
    std::function<void()> beforeLevel;
};
