// Drawing a level: building the frame's draw list (what the window does every frame), drawing it
// with SDL's software renderer at 960 x 540, and one headless screenshot (draw + PNG file).

#include "backends/sdl/OffscreenCanvas.h"
#include "backends/sdl/Screenshot.h"
#include "bench/support/BenchLevels.h"
#include "engine/platform/DrawList.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Node.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <unistd.h>

namespace {

constexpr int kLevel = 3; // two guards, boxes, the HUD: a typical screen

void BM_DrawListBuild(benchmark::State& state) {
    auto harness = bench::openLevel(bench::shippedAssets(), kLevel);
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    std::size_t commands = 0;
    engine::DrawList list; // kept from frame to frame, as the director keeps it
    bench::startCounting();
    for (auto _ : state) {
        list.reuse();
        scene->visit(list, engine::AffineTransform::identity(), 255);
        commands = list.commands.size();
        benchmark::DoNotOptimize(list.commands.data());
    }
    bench::stopCounting();
    state.counters["commands"] = static_cast<double>(commands);
}

void BM_SoftwareDraw(benchmark::State& state) {
    auto harness = bench::openLevel(bench::shippedAssets(), kLevel);
    const engine::DrawList list = sdl::currentFrame();
    sdl::OffscreenCanvas canvas(960, 540);
    canvas.draw(list, {960, 540}); // pictures are decoded on first use
    bench::startCounting();
    for (auto _ : state)
        canvas.draw(list, {960, 540});
    bench::stopCounting();
}

void BM_Screenshot(benchmark::State& state) {
    auto harness = bench::openLevel(bench::shippedAssets(), kLevel);
    char pattern[] = "/tmp/cagebreak-bench-shot-XXXXXX";
    const std::string dir = mkdtemp(pattern);
    const std::string path = dir + "/shot.png";
    std::string error;
    bench::startCounting();
    for (auto _ : state)
        if (!sdl::saveScreenshot(path, error))
            state.SkipWithError(error.c_str());
    bench::stopCounting();
    std::remove(path.c_str());
    rmdir(dir.c_str());
}

// What the first screenshot of a process does: a new canvas, every picture of the frame decoded
// and every text rendered for it, the frame drawn and written (the file's buffers are kept).
void BM_FirstScreenshot(benchmark::State& state) {
    auto harness = bench::openLevel(bench::shippedAssets(), kLevel);
    char pattern[] = "/tmp/cagebreak-bench-first-XXXXXX";
    const std::string dir = mkdtemp(pattern);
    const std::string path = dir + "/shot.png";
    const engine::DrawList list = sdl::currentFrame();
    std::string error;
    bench::startCounting();
    for (auto _ : state) {
        sdl::OffscreenCanvas canvas(960, 540);
        canvas.draw(list, {960, 540});
        if (!canvas.savePng(path, error))
            state.SkipWithError(error.c_str());
    }
    bench::stopCounting();
    std::remove(path.c_str());
    rmdir(dir.c_str());
}

} // namespace

BENCHMARK(BM_DrawListBuild)->Unit(benchmark::kMicrosecond)->Apply(bench::fixedIterations);
BENCHMARK(BM_SoftwareDraw)->Unit(benchmark::kMillisecond)->Apply(bench::fixedIterations);
BENCHMARK(BM_Screenshot)->Unit(benchmark::kMillisecond)->Apply(bench::fixedIterations);
BENCHMARK(BM_FirstScreenshot)->Unit(benchmark::kMillisecond)->Apply(bench::fixedIterations);

BENCHMARK_MAIN();
