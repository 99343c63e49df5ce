// A level at rest (guards patrolling, traps cycling, the clock ticking, the HUD animating) runs
// its frames without touching the heap, so that a long session neither slows nor fragments.
#include "apps/harness/BattleScript.h"
#include "apps/harness/Harness.h"
#include "game/battle/GameBattleLayer.h"
#include "game/data/InfoVector.h"
#include "perf/AllocationCounter.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

std::unique_ptr<Harness> openShippedLevel(int number) {
    auto harness = std::make_unique<Harness>(Harness::Options{CAGEBREAK_ASSETS, ""});
    harness->launch();
    std::string error;
    EXPECT_TRUE(gotoLevel(*harness, number, error)) << error;
    return harness;
}

} // namespace

TEST(SteadyFrames, NoLevelAllocatesInSixHundredFramesAtRest) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer build gives engine objects to the heap, to catch a use after free";
#endif
    // Every level the game ships, however many there are.
    int levels = 0;
    {
        auto harness = openShippedLevel(1);
        levels = static_cast<int>(InfoVector::getInstance()->getMapInfo().size());
    }
    ASSERT_GT(levels, 0);
    for (int number = 1; number <= levels; ++number) {
        auto harness = openShippedLevel(number);
        GameBattleLayer* battle = runningBattle();
        ASSERT_NE(battle, nullptr) << "level " << number;
        ASSERT_EQ(battle->getLevelFault(), "") << "level " << number;
        ASSERT_TRUE(harness->until([battle] { return battle->introDone; }, 10)) << "level " << number;
        // One full cycle first: the first spike raise, guard turn and clock tick may size buffers.
        harness->frames(alloc::kSteadyFrames);
        alloc::start();
        harness->frames(alloc::kSteadyFrames);
        const std::size_t allocations = alloc::stop();
        EXPECT_EQ(allocations, 0u) << "level " << number << " allocated " << allocations << " times in "
                                   << alloc::kSteadyFrames << " frames at rest";
    }
}
