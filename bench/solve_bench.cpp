// The solver on the shipped levels: the fewest moves proven (what levelcheck runs for par: the
// exact search, or the bound without guards and spikes met by a real line, or the search for a win
// within T moves), on every level it finishes; and, where nothing moves while the hero stands, the
// whole tree (the counts, the dead ends, hints).
#include "bench/support/RulesInput.h"
#include "game/solve/Fewest.h"
#include "game/solve/Hint.h"
#include "game/solve/LinePolish.h"
#include "game/solve/Search.h"

#include <benchmark/benchmark.h>

namespace {

const std::string kAssets = CAGEBREAK_SOURCE_ASSETS;

rules::LevelState startOf(int level) {
    return bench::pastIntro(bench::readRulesInput(kAssets, level), {});
}

void BM_Solve(benchmark::State& state, int level, bool wholeTree) {
    const rules::LevelState start = startOf(level);
    solve::Limits limits;
    limits.wholeTree = wholeTree;
    limits.maxStates = 1'000'000; // levelcheck's limits
    limits.maxMoves = 1'500'000;
    long states = 0;
    for (auto _ : state) {
        const solve::Report r = solve::proveFewest(start, {}, limits).report;
        if (r.minimum < 0) {
            state.SkipWithError("no win found");
            return;
        }
        states = r.states;
        benchmark::DoNotOptimize(r.minimum);
    }
    state.counters["states"] = static_cast<double>(states);
}

// A hint looked up in the whole tree from each state of an optimal line, the level searched once
// beforehand (the game's own hint, a search at each press, is in hint_bench).
void BM_TreeHint(benchmark::State& state, int level) {
    const rules::LevelState start = startOf(level);
    solve::Search search(start, {});
    const solve::Report r = search.run();
    std::vector<rules::LevelState> along{start};
    for (const solve::LineMove& move : r.line) {
        rules::LevelState next = along.back();
        solve::playLineMove(next, move, {});
        if (next.outcome == rules::Outcome::Playing)
            along.push_back(next);
    }
    for (auto _ : state)
        for (const rules::LevelState& s : along)
            benchmark::DoNotOptimize(solve::hintFor(search, s, 0).kind);
    state.counters["hints"] = static_cast<double>(along.size());
}

const int registered = [] {
    // Every shipped level: proving them all is the target.
    for (int level = 1; level <= bench::rulesLevelCount(kAssets); ++level)
        benchmark::RegisterBenchmark(("BM_SolveFewest/level" + std::to_string(level)).c_str(), BM_Solve,
                                     level, false)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    for (int level : {1, 2, 3, 6, 7, 8, 11, 15}) {
        benchmark::RegisterBenchmark(("BM_SolveWholeTree/level" + std::to_string(level)).c_str(), BM_Solve,
                                     level, true)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
        benchmark::RegisterBenchmark(("BM_TreeHint/level" + std::to_string(level)).c_str(), BM_TreeHint,
                                     level)
            ->Unit(benchmark::kMillisecond);
    }
    return 0;
}();

} // namespace

BENCHMARK_MAIN();
