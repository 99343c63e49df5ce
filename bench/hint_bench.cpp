// The hint prop as the game asks it: a fewest-moves search from the state the level stands in
// when the button is pressed. Measured from every state a player presses it in along the recorded
// winning line of each shipped level (the level played in the real game to each move's start, then
// on a copy of its rules until it rests).
// The target is 50 ms a hint; a hint whose search stops at its cap ("no hint yet") is counted apart.
#include "apps/harness/BattleScript.h"
#include "apps/levelcheck/Solution.h"
#include "bench/support/BenchLevels.h"
#include "game/battle/GameBattleLayer.h"
#include "game/battle/LevelHint.h"
#include "game/solve/Moves.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace {

struct Along {
    std::vector<rules::LevelState> states; // where each move of the line starts
    rules::Timing timing;
};

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    if (!in)
        throw std::runtime_error(path + ": cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Plays the level's recorded winning line in the game and keeps the state before each move.
Along statesAlong(int level) {
    const std::string assets = bench::shippedAssets();
    Solution solution;
    std::string error;
    if (!parseSolution(readFile(assets + "/solutions/level" + std::to_string(level) + ".txt"), solution,
                       error))
        throw std::runtime_error(error);
    std::unique_ptr<Harness> harness = bench::openLevel(assets, level);
    Along along;
    along.timing = runningBattle()->timing;
    for (const SolutionStep& step : solution.win.steps) {
        if (step.path.empty()) {
            harness->wait(step.waitSeconds);
            continue;
        }
        // A player asks once the level rests (an ice box pushed last move may still slide): the
        // state is played on, on a copy, until then.
        rules::LevelState resting = runningBattle()->state;
        solve::settle(resting, along.timing);
        along.states.push_back(resting);
        if (!dragCells(*harness, step.path, error))
            throw std::runtime_error("level " + std::to_string(level) + ": " + error);
        harness->until(battleIdle, 120);
        harness->frames(1);
    }
    return along;
}

void BM_Hint(benchmark::State& state, int level) {
    const Along along = statesAlong(level);
    long answered = 0, notYet = 0, worstStates = 0;
    double worstMs = 0;
    for (auto _ : state) {
        answered = notYet = 0;
        for (const rules::LevelState& s : along.states) {
            const auto begin = std::chrono::steady_clock::now();
            const levelhint::Answer a = levelhint::ask(s, along.timing);
            const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - begin;
            worstMs = std::max(worstMs, took.count());
            (a.kind == levelhint::Answer::NotYet ? notYet : answered) += 1;
            worstStates = std::max(worstStates, a.states);
            benchmark::DoNotOptimize(a.kind);
        }
    }
    // The time shown is the whole line's hints; the slowest single hint is `worst_ms`.
    state.counters["hints"] = static_cast<double>(along.states.size());
    state.counters["worst_ms"] = worstMs;
    state.counters["notYet"] = static_cast<double>(notYet);
    state.counters["answered"] = static_cast<double>(answered);
    state.counters["worstStates"] = static_cast<double>(worstStates);
}

const int registered = [] {
    for (int level = 1; level <= bench::levelCount(bench::shippedAssets()); ++level)
        benchmark::RegisterBenchmark(("BM_Hint/level" + std::to_string(level)).c_str(), BM_Hint, level)
            ->Unit(benchmark::kMillisecond);
    return 0;
}();

} // namespace

BENCHMARK_MAIN();
