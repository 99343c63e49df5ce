// The window's share of a frame at rest: the director builds the frame's draw list and the SDL
// drawer draws it. Here the drawer draws with SDL's software renderer on an offscreen canvas, so
// no display is needed; everything but the screen is the window's own code (the draw list, the
// drawer, its picture and text caches). What SDL itself allocates (with malloc) is not counted:
// the game's and the engine's code must not touch the heap.
#include "apps/harness/BattleScript.h"
#include "apps/harness/Harness.h"
#include "backends/sdl/OffscreenCanvas.h"
#include "engine/platform/Renderer.h"
#include "engine/runtime/Director.h"
#include "game/battle/GameBattleLayer.h"
#include "game/data/InfoVector.h"
#include "perf/AllocationCounter.h"

#include <gtest/gtest.h>
#include <string>

namespace {

class CanvasRenderer : public engine::Renderer {
public:
    explicit CanvasRenderer(sdl::OffscreenCanvas& canvas) : canvas_(canvas) {}
    void render(const engine::DrawList& list) override {
        canvas_.draw(list, engine::Director::getInstance()->getWinSize());
        ++drawn;
    }
    int drawn = 0;

private:
    sdl::OffscreenCanvas& canvas_;
};

} // namespace

TEST(SteadyFrames, TheWindowsDrawingAllocatesNothingInSixHundredFramesAtRest) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer build gives engine objects to the heap, to catch a use after free";
#endif
    // Small, so that filling pixels does not take the test's time: the path is the same at any size.
    sdl::OffscreenCanvas canvas(320, 180);
    ASSERT_TRUE(canvas.ok()) << canvas.error();
    int levels = 0;
    for (int number = 1; levels == 0 || number <= levels; ++number) {
        Harness harness(Harness::Options{CAGEBREAK_ASSETS, ""});
        harness.launch();
        std::string error;
        ASSERT_TRUE(gotoLevel(harness, number, error)) << error;
        levels = static_cast<int>(InfoVector::getInstance()->getMapInfo().size());
        GameBattleLayer* battle = runningBattle();
        ASSERT_NE(battle, nullptr) << "level " << number;
        ASSERT_TRUE(harness.until([battle] { return battle->introDone; }, 10)) << "level " << number;
        CanvasRenderer renderer(canvas);
        auto* director = engine::Director::getInstance();
        director->setRenderer(&renderer);
        harness.frames(
            alloc::kSteadyFrames); // a full cycle first: pictures decoded, texts rendered, buffers sized
        alloc::start();
        harness.frames(alloc::kSteadyFrames);
        const std::size_t allocations = alloc::stop();
        director->setRenderer(nullptr);
        EXPECT_EQ(renderer.drawn, 2 * alloc::kSteadyFrames) << "level " << number;
        EXPECT_EQ(allocations, 0u) << "level " << number << " allocated " << allocations << " times in "
                                   << alloc::kSteadyFrames << " drawn frames at rest";
    }
}
