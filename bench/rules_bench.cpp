// The level's rules on their own, with no engine: one frame (`tick`) of a level at rest, a copy of
// its state, and a whole recorded solution played headless, with the heap allocations counted.

#include "apps/levelcheck/Solution.h"
#include "bench/support/AllocationCount.h"
#include "bench/support/Counting.h"
#include "bench/support/RulesInput.h"
#include "game/rules/Rules.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace {

const std::string kAssets = CAGEBREAK_SOURCE_ASSETS;

// A level written for measuring: 11 rows, 5 guards patrolling rows 1 to 8, and 8 objects (the
// exit, a box, spikes, a cage, an ice box, a fire trap, a heavy box, a pressure plate). The hero
// stands in the bottom row, out of every guard's sight, so the level plays on at rest.
rules::LevelInput stressInput() {
    rules::LevelInput in;
    in.levelNumber = 2; // any level but the first wakes its guards
    in.map = {
        {-2, -2, -2, -2, 9, -2, -2, -2, -2},  //
        {-1, 1, -1, -1, -1, -1, -1, 1, -1},   // guards at 10 and 16
        {-1, -1, 2, -1, -1, -1, 22, -1, -1},  // a box, spikes
        {-1, -1, -1, -1, -1, -1, -1, -1, -1}, //
        {-1, 1, -1, -1, -1, -1, -1, -1, -1},  // a guard at 37
        {8, -1, -1, -1, 4, -1, -1, -1, 21},   // a cage, an ice box, a fire trap
        {-1, -1, -1, -1, -1, -1, -1, 1, -1},  // a guard at 61
        {-1, -1, -1, -1, -1, -1, -1, -1, -1}, //
        {-1, 1, -1, -1, -1, -1, -1, -1, -1},  // a guard at 73
        {-1, -1, 3, -1, -1, -1, 31, -1, -1},  // a heavy box, a plate
        {-1, -1, -1, -1, 0, -1, -1, -1, -1},  // the hero at 94
    };
    in.maxSteps = 40;
    in.threeStarSteps = 6;
    in.twoStarSteps = 9;
    in.guardDirections = {dir::kRight, dir::kLeft, dir::kRight, dir::kLeft, dir::kRight};
    in.routes = {
        {10, 11, 12, 13}, {16, 15, 14}, {37, 38, 39, 40, 41}, {61, 60, 59, 58}, {73, 74, 75, 76, 77}};
    in.guardPathIds = {1, 2, 3, 4, 5};
    in.touchTypes = bench::readRulesInput(kAssets, 3).touchTypes; // the shipped kinds' touch types
    return in;
}

void BM_RulesTick(benchmark::State& state, const rules::LevelInput& in) {
    const rules::Timing timing;
    rules::LevelState s = bench::pastIntro(in, timing);
    for (int f = 0; f < 600; ++f) // every guard has been to both ends of its route
        rules::tick(s, timing);
    const std::uint64_t before = bench::allocationCount();
    bench::startCounting();
    for (auto _ : state) {
        rules::tick(s, timing);
        benchmark::DoNotOptimize(s.frame);
    }
    bench::stopCounting();
    state.counters["allocs_per_tick"] =
        static_cast<double>(bench::allocationCount() - before) / static_cast<double>(state.iterations());
    if (s.outcome != rules::Outcome::Playing)
        state.SkipWithError("the level did not stay at rest");
}

// The same with the frame's events collected, as the level screen collects them.
void BM_RulesTickWithEvents(benchmark::State& state, const rules::LevelInput& in) {
    const rules::Timing timing;
    rules::LevelState s = bench::pastIntro(in, timing);
    rules::Events events;
    events.reserve(64);
    for (int f = 0; f < 600; ++f) {
        events.clear();
        rules::tick(s, timing, &events);
    }
    const std::uint64_t before = bench::allocationCount();
    bench::startCounting();
    for (auto _ : state) {
        events.clear();
        rules::tick(s, timing, &events);
        benchmark::DoNotOptimize(events.data());
    }
    bench::stopCounting();
    state.counters["allocs_per_tick"] =
        static_cast<double>(bench::allocationCount() - before) / static_cast<double>(state.iterations());
}

void BM_RulesCopy(benchmark::State& state, const rules::LevelInput& in) {
    const rules::Timing timing;
    rules::LevelState s = bench::pastIntro(in, timing);
    for (int f = 0; f < 600; ++f)
        rules::tick(s, timing);
    const std::uint64_t before = bench::allocationCount();
    bench::startCounting();
    for (auto _ : state) {
        rules::LevelState copy = s;
        benchmark::DoNotOptimize(copy.frame);
    }
    bench::stopCounting();
    state.counters["allocs_per_copy"] =
        static_cast<double>(bench::allocationCount() - before) / static_cast<double>(state.iterations());
}

std::string readText(const std::string& path) {
    std::ifstream in(path);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The winning line of a level's recorded solution, played as levelcheck plays it: the intro, then
// each move to its end and one frame more, each wait for its frames; the play must end won.
void BM_RulesSolution(benchmark::State& state, int level) {
    const rules::Timing timing;
    const rules::LevelInput in = bench::readRulesInput(kAssets, level);
    Solution solution;
    std::string error;
    if (!parseSolution(readText(kAssets + "/solutions/level" + std::to_string(level) + ".txt"), solution,
                       error))
        throw std::runtime_error(error);
    std::uint64_t frames = 0;
    const std::uint64_t before = bench::allocationCount();
    bench::startCounting();
    for (auto _ : state) {
        rules::LevelState s = bench::pastIntro(in, timing);
        const long first = s.frame;
        for (const SolutionStep& step : solution.win.steps) {
            if (step.path.empty()) {
                for (long f = std::lround(step.waitSeconds * 60); f > 0; --f)
                    rules::tick(s, timing);
                continue;
            }
            if (rules::beginMoveThrough(s, step.path) != rules::Refusal::None) {
                state.SkipWithError("a move of the solution was refused");
                return;
            }
            for (int f = 0; f < 60 * 90 && !rules::idle(s); ++f)
                rules::tick(s, timing);
            rules::tick(s, timing); // a win or a loss is reported on the frame after the move ends
        }
        if (s.outcome != rules::Outcome::Won) {
            state.SkipWithError("the recorded solution did not win");
            return;
        }
        frames += static_cast<std::uint64_t>(s.frame - first);
    }
    bench::stopCounting();
    state.counters["frames"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
    state.counters["ns_per_frame"] = benchmark::Counter(
        static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_play"] =
        static_cast<double>(bench::allocationCount() - before) / static_cast<double>(state.iterations());
}

const int registered = [] {
    const rules::LevelInput level3 = bench::readRulesInput(kAssets, 3);
    const rules::LevelInput stress = stressInput();
    benchmark::RegisterBenchmark("BM_RulesTick/level3", BM_RulesTick, level3)->Apply(bench::fixedIterations);
    benchmark::RegisterBenchmark("BM_RulesTick/stress", BM_RulesTick, stress)->Apply(bench::fixedIterations);
    benchmark::RegisterBenchmark("BM_RulesTickWithEvents/level3", BM_RulesTickWithEvents, level3)
        ->Apply(bench::fixedIterations);
    benchmark::RegisterBenchmark("BM_RulesTickWithEvents/stress", BM_RulesTickWithEvents, stress)
        ->Apply(bench::fixedIterations);
    benchmark::RegisterBenchmark("BM_RulesCopy/level3", BM_RulesCopy, level3)->Apply(bench::fixedIterations);
    benchmark::RegisterBenchmark("BM_RulesCopy/stress", BM_RulesCopy, stress)->Apply(bench::fixedIterations);
    benchmark::RegisterBenchmark("BM_RulesSolution/level3", BM_RulesSolution, 3)
        ->Unit(benchmark::kMicrosecond)
        ->Apply(bench::fixedIterations);
    return 0;
}();

} // namespace

BENCHMARK_MAIN();
