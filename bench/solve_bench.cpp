// The solver on the shipped levels where nothing moves while the hero stands: the fewest moves
// proven (what levelcheck runs for par), and the whole tree (the counts, the dead ends, hints).
// Levels with moving guards or spikes are not here: the search does not finish them in time yet.
#include "bench/support/RulesInput.h"
#include "game/solve/Search.h"

#include <benchmark/benchmark.h>

namespace {

const std::string kAssets = CAGEBREAK_SOURCE_ASSETS;

rules::LevelState startOf(int level) {
    rules::LoadResult loaded = rules::load(bench::readRulesInput(kAssets, level), {});
    rules::LevelState s = std::move(*loaded.state);
    rules::startIntro(s, {});
    while (!s.introDone)
        rules::tick(s, {});
    return s;
}

void BM_Solve(benchmark::State& state, int level, bool wholeTree) {
    const rules::LevelState start = startOf(level);
    solve::Limits limits;
    limits.wholeTree = wholeTree;
    long states = 0;
    for (auto _ : state) {
        solve::Search search(start, {}, limits);
        const solve::Report r = search.run();
        if (r.minimum < 0) {
            state.SkipWithError("no win found");
            return;
        }
        states = r.states;
        benchmark::DoNotOptimize(r.minimum);
    }
    state.counters["states"] = static_cast<double>(states);
}

const int registered = [] {
    for (int level : {1, 2, 3, 6, 7, 8, 11, 15}) {
        benchmark::RegisterBenchmark(("BM_SolveFewest/level" + std::to_string(level)).c_str(), BM_Solve,
                                     level, false)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_SolveWholeTree/level" + std::to_string(level)).c_str(), BM_Solve,
                                     level, true)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    }
    return 0;
}();

} // namespace

BENCHMARK_MAIN();
