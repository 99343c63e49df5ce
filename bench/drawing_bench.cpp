// Drawing a level: building the frame's draw list (what the window does every frame), drawing it
// with SDL's software renderer at 960 x 540, and one headless screenshot (draw + PNG file).

#include "apps/harness/BattleScript.h"
#include "backends/sdl/OffscreenCanvas.h"
#include "backends/sdl/Screenshot.h"
#include "bench/support/BenchLevels.h"
#include "engine/platform/DrawList.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Node.h"

#include <benchmark/benchmark.h>
#include <chrono>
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

// The first screenshot of a fresh process, as `cagebreak --headless --script` takes it: the game
// started and level 3 opened (`goto level 3`: the level built and one frame), then the shot at
// once (argument 0) or once the level's intro is over (argument 1: a script that plays before it
// shoots). Each iteration is a new process of this program (kFirstShotChild), which times its own
// shot and prints the nanoseconds: nothing is decoded, rendered or allocated before it.
constexpr const char* kFirstShotChild = "--first-shot-child";

int firstShotChild(const char* path, bool afterIntro) {
    Harness harness({bench::shippedAssets(), ""});
    harness.launch();
    std::string error;
    if (!gotoLevel(harness, kLevel, error) || (afterIntro && !levelPastIntro(harness, error))) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    const auto start = std::chrono::steady_clock::now();
    if (!sdl::saveScreenshot(path, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    const auto took = std::chrono::steady_clock::now() - start;
    std::printf("%lld\n", static_cast<long long>(std::chrono::nanoseconds(took).count()));
    return 0;
}

void BM_FirstScreenshot(benchmark::State& state) {
    char pattern[] = "/tmp/cagebreak-bench-first-XXXXXX";
    const std::string dir = mkdtemp(pattern);
    const std::string path = dir + "/shot.png";
    char self[4096] = {};
    if (readlink("/proc/self/exe", self, sizeof self - 1) <= 0) {
        state.SkipWithError("cannot find this program");
        return;
    }
    const std::string command =
        std::string(self) + " " + kFirstShotChild + " " + path + " " + std::to_string(state.range(0));
    for (auto _ : state) {
        std::FILE* child = popen(command.c_str(), "r");
        long long nanoseconds = -1;
        if (!child || std::fscanf(child, "%lld", &nanoseconds) != 1)
            nanoseconds = -1;
        if ((child ? pclose(child) : -1) != 0 || nanoseconds < 0) {
            state.SkipWithError("the first-shot process failed");
            break;
        }
        state.SetIterationTime(static_cast<double>(nanoseconds) / 1e9);
    }
    std::remove(path.c_str());
    rmdir(dir.c_str());
}

} // namespace

BENCHMARK(BM_DrawListBuild)->Unit(benchmark::kMicrosecond)->Apply(bench::fixedIterations);
BENCHMARK(BM_SoftwareDraw)->Unit(benchmark::kMillisecond)->Apply(bench::fixedIterations);
BENCHMARK(BM_Screenshot)->Unit(benchmark::kMillisecond)->Apply(bench::fixedIterations);
BENCHMARK(BM_FirstScreenshot)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(10)
    ->Apply(bench::fixedIterations);

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == kFirstShotChild)
        return firstShotChild(argv[2], std::string(argv[3]) == "1");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
