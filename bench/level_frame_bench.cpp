// One frame of play in each shipped level and in a stress level, and the build of a level.

#include "apps/harness/BattleScript.h"
#include "bench/support/BenchLevels.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Node.h"

#include <benchmark/benchmark.h>

namespace {

// A level at rest after its intro: guards patrol, traps cycle, the clock ticks.
void BM_LevelFrame(benchmark::State& state, std::string assets, int level) {
    auto harness = bench::openLevel(assets, level);
    engine::Director* director = engine::Director::getInstance();
    bench::startCounting();
    for (auto _ : state)
        director->mainLoop();
    bench::stopCounting();
    state.counters["frames_per_second"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

// The stress level from its start: the hero pushes the ice box, which slides; guards see the
// hero and chase. Each iteration is 600 frames (ten seconds of play) from a fresh level.
void BM_StressChase600Frames(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto harness = bench::openLevel(bench::stressAssets(), bench::stressLevelNumber());
        bench::startStressChase(*harness);
        state.ResumeTiming();
        bench::startCounting();
        harness->frames(600);
        bench::stopCounting();
        state.PauseTiming();
        harness.reset();
        state.ResumeTiming();
    }
    state.counters["frames_per_second"] =
        benchmark::Counter(600.0 * double(state.iterations()), benchmark::Counter::kIsRate);
}

// `goto level N`: the scene of a new level is made and runs its first frame.
void BM_LevelBuild(benchmark::State& state, int level) {
    auto harness = bench::openLevel(bench::shippedAssets(), level);
    std::string error;
    bench::startCounting();
    for (auto _ : state)
        if (!gotoLevel(*harness, level, error))
            state.SkipWithError(error.c_str());
    bench::stopCounting();
}

int registerAll() {
    const int levels = bench::levelCount(bench::shippedAssets());
    for (int level = 1; level <= levels; ++level) {
        const std::string name = "level" + std::to_string(level);
        benchmark::RegisterBenchmark(("BM_LevelFrame/" + name).c_str(), BM_LevelFrame, bench::shippedAssets(),
                                     level)
            ->Apply(bench::fixedIterations);
        benchmark::RegisterBenchmark(("BM_LevelBuild/" + name).c_str(), BM_LevelBuild, level)
            ->Unit(benchmark::kMicrosecond)
            ->Apply(bench::fixedIterations);
    }
    benchmark::RegisterBenchmark("BM_LevelFrame/stress", BM_LevelFrame, bench::stressAssets(),
                                 bench::stressLevelNumber())
        ->Apply(bench::fixedIterations);
    benchmark::RegisterBenchmark("BM_StressChase600Frames", BM_StressChase600Frames)
        ->Unit(benchmark::kMillisecond)
        ->Apply(bench::fixedIterations);
    return 0;
}
const int registered = registerAll();

} // namespace

BENCHMARK_MAIN();
