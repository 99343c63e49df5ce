// One frame of play in each shipped level and in a stress level, and the build of a level.

#include "apps/harness/BattleScript.h"
#include "bench/support/BenchLevels.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Node.h"
#include "game/battle/GameBattleLayer.h"
#include "game/battle/MapGuard.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdint>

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

// Some guard left its patrol, and the ice box left its cell and went on past the next one.
bool chasedAndSlid() {
    const GameBattleLayer* battle = runningBattle();
    if (!battle)
        return false;
    bool chased = battle->loseShown;
    for (const rules::Guard& guard : battle->state.guards)
        chased = chased || guard.state != 0 || !guard.trail.empty();
    const auto kind = [battle](int id) { return battle->cells[static_cast<std::size_t>(id)]->mapItemID; };
    return chased && kind(85) != 4 && kind(76) != 4;
}

// The stress level played from its start: the hero pushes the ice box, which slides up the
// column; when a guard looks down that column the hero steps into its sight, and the guard chases
// and catches it; then 300 more frames. Each iteration plays it from a fresh level.
void BM_StressPlay(benchmark::State& state) {
    std::uint64_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto harness = bench::openLevel(bench::stressAssets(), bench::stressLevelNumber());
        engine::Director* director = engine::Director::getInstance();
        const std::uint64_t first = director->getTotalFrames();
        state.ResumeTiming();
        bench::startCounting();
        bench::startStressChase(*harness);
        harness->frames(300);
        bench::stopCounting();
        state.PauseTiming();
        frames += director->getTotalFrames() - first;
        const bool playedOut = chasedAndSlid();
        harness.reset();
        if (!playedOut) {
            state.SkipWithError("the stress level did not play out: no chase, or the ice box did not slide");
            break;
        }
        state.ResumeTiming();
    }
    state.counters["frames"] =
        static_cast<double>(frames) / static_cast<double>(std::max<std::uint64_t>(state.iterations(), 1));
    state.counters["frames_per_second"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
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
    for (int guards : {0, 5})
        benchmark::RegisterBenchmark(("BM_LevelFrame/guards" + std::to_string(guards)).c_str(), BM_LevelFrame,
                                     bench::stressAssets(), bench::patrolLevelNumber(guards))
            ->Apply(bench::fixedIterations);
    benchmark::RegisterBenchmark("BM_StressPlay", BM_StressPlay)
        ->Unit(benchmark::kMillisecond)
        ->Apply(bench::fixedIterations);
    return 0;
}
const int registered = registerAll();

} // namespace

BENCHMARK_MAIN();
