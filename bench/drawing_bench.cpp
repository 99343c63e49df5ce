// Drawing a level: building the frame's draw list (what the window does every frame), drawing it
// with SDL's software renderer at 960 x 540, and one headless screenshot (draw + PNG file).

#include "apps/harness/BattleScript.h"
#include "backends/sdl/OffscreenCanvas.h"
#include "backends/sdl/Screenshot.h"
#include "bench/support/BenchLevels.h"
#include "engine/platform/DrawList.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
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
    for (auto _ : state) {
        if (!sdl::saveScreenshot(path, error))
            state.SkipWithError(error.c_str());
        // Each shot draws its frame anew, as a script's shots of a changing screen do: the level
        // stands still after its intro, and the canvas keeps a frame it shows already.
        sdl::redrawNextShot();
    }
    bench::stopCounting();
    std::remove(path.c_str());
    rmdir(dir.c_str());
}

// The first screenshot of a fresh process, as `cagebreak --headless --script` takes it: the game
// started and level 3 opened (`goto level 3`: the level built and one frame), then the shot at
// once (first argument 0) or once the level's intro is over (1: a script that plays before it
// shoots). With the second argument 1 the game is readied for shots as the program readies it for
// a script that takes one (`sdl::prepareScreenshots`: the level's pictures decoded and its texts
// rendered as it is built), and the shot of a frame the canvas shows already writes it only; 2 is
// readied too, but the shot draws its frame anew, as for a frame that changed since; with 0 the
// shot does it all. Each iteration is a new process of this
// program (kFirstShotChild), which times its own shot and prints the nanoseconds, then those from
// the game's start to the file written: nothing is decoded, rendered or allocated before it.
constexpr const char* kFirstShotChild = "--first-shot-child";

int firstShotChild(const char* path, bool afterIntro, int readied) {
    const auto launched = std::chrono::steady_clock::now();
    Harness harness({bench::shippedAssets(), ""});
    harness.launch();
    if (readied != 0)
        sdl::prepareScreenshots();
    std::string error;
    if (!gotoLevel(harness, kLevel, error) || (afterIntro && !levelPastIntro(harness, error))) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    if (readied == 2)
        sdl::redrawNextShot();
    const auto start = std::chrono::steady_clock::now();
    if (!sdl::saveScreenshot(path, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    const auto end = std::chrono::steady_clock::now();
    std::printf("%lld %lld\n", static_cast<long long>(std::chrono::nanoseconds(end - start).count()),
                static_cast<long long>(std::chrono::nanoseconds(end - launched).count()));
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
    const std::string command = std::string(self) + " " + kFirstShotChild + " " + path + " " +
                                std::to_string(state.range(0)) + " " + std::to_string(state.range(1));
    double wholeSeconds = 0;
    for (auto _ : state) {
        std::FILE* child = popen(command.c_str(), "r");
        long long shot = -1, whole = -1;
        if (!child || std::fscanf(child, "%lld %lld", &shot, &whole) != 2)
            shot = -1;
        if ((child ? pclose(child) : -1) != 0 || shot < 0) {
            state.SkipWithError("the first-shot process failed");
            break;
        }
        state.SetIterationTime(static_cast<double>(shot) / 1e9);
        wholeSeconds += static_cast<double>(whole) / 1e9;
    }
    // From the game's start to the file, on average: what the shot's readiness moved elsewhere.
    state.counters["start_to_file_ms"] = benchmark::Counter(
        wholeSeconds * 1e3 / static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations())));
    std::remove(path.c_str());
    rmdir(dir.c_str());
}

} // namespace

BENCHMARK(BM_DrawListBuild)->Unit(benchmark::kMicrosecond)->Apply(bench::fixedIterations);
BENCHMARK(BM_SoftwareDraw)->Unit(benchmark::kMillisecond)->Apply(bench::fixedIterations);
BENCHMARK(BM_Screenshot)->Unit(benchmark::kMillisecond)->Apply(bench::fixedIterations);
BENCHMARK(BM_FirstScreenshot)
    ->ArgNames({"after_intro", "readied"})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Args({0, 2})
    ->Args({1, 2})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(10)
    ->Apply(bench::fixedIterations);

int main(int argc, char** argv) {
    if (argc == 5 && std::string(argv[1]) == kFirstShotChild)
        return firstShotChild(argv[2], std::string(argv[3]) == "1", std::atoi(argv[4]));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
