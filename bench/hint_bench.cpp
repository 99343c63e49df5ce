// The hint prop as the game works it (game/battle/LevelHint.h): asked from the state the level
// stands in when the button is pressed, then a slice a frame until the answer is ready. Measured
// from every state a player presses it in along the recorded winning line of each shipped level
// (the level played in the real game to each move's start, then on a copy of its rules until it
// rests): `BM_Hint` asks each state afresh, `BM_HintFollowed` asks them all of one planner, as a
// player who asks before every move.
// The targets: 50 ms of work a hint, a few ms a frame; a hint that stops at its cap ("no hint yet")
// is counted apart.
#include "apps/harness/BattleScript.h"
#include "apps/levelcheck/Solution.h"
#include "bench/support/BenchLevels.h"
#include "game/battle/GameBattleLayer.h"
#include "game/battle/LevelHint.h"
#include "game/solve/HintSearch.h"
#include "game/solve/Moves.h"
#include "game/solve/Relaxed.h"
#include "game/solve/Search.h"
#include "game/solve/StillMoves.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct Along {
    rules::LevelState start;               // the level as it opened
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
    along.start = runningBattle()->state;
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

// One hint as the game works it: asked, then a slice a frame until the answer is ready.
struct Worked {
    levelhint::Answer answer;
    double ms = 0;      // the whole hint's work
    double sliceMs = 0; // its slowest slice (one frame's share)
    int frames = 0;     // the frames it took, the press's own included
};

Worked work(levelhint::Planner& planner, const rules::LevelState& s, const rules::Timing& timing) {
    using Clock = std::chrono::steady_clock;
    Worked w;
    auto begin = Clock::now();
    planner.ask(s, timing);
    for (bool done = false; !done;) {
        done = planner.advance();
        const auto now = Clock::now();
        const double slice = std::chrono::duration<double, std::milli>(now - begin).count();
        w.ms += slice;
        w.sliceMs = std::max(w.sliceMs, slice);
        ++w.frames;
        begin = now;
    }
    w.answer = planner.answer();
    return w;
}

// `followed`: one planner asked before every move of the line, as a player who asks each time
// (what one hint learnt answers the next); else each state asked of a fresh planner.
void BM_Hint(benchmark::State& state, int level, bool followed) {
    const Along along = statesAlong(level);
    long answered = 0, notYet = 0, worstStates = 0, known = 0, worstWork = 0;
    double worstMs = 0, worstSliceMs = 0;
    int worstFrames = 0;
    // The level's bound without guards and spikes, searched once a level: measured apart (BM_HintBound).
    levelhint::Planner warm;
    warm.setLevelStart(along.start);
    work(warm, along.states.front(), along.timing);
    for (auto _ : state) {
        answered = notYet = known = 0;
        levelhint::Planner kept;
        kept.setLevelStart(along.start);
        for (const rules::LevelState& s : along.states) {
            levelhint::Planner fresh;
            fresh.setLevelStart(along.start);
            const Worked w = work(followed ? kept : fresh, s, along.timing);
            worstMs = std::max(worstMs, w.ms);
            worstSliceMs = std::max(worstSliceMs, w.sliceMs);
            worstFrames = std::max(worstFrames, w.frames);
            (w.answer.kind == levelhint::Answer::NotYet ? notYet : answered) += 1;
            known += w.answer.kind != levelhint::Answer::NotYet && w.answer.states == 0 ? 1 : 0;
            worstStates = std::max(worstStates, w.answer.states);
            worstWork = std::max(worstWork, w.answer.work);
            benchmark::DoNotOptimize(w.answer.kind);
        }
    }
    // The time shown is the whole line's hints; the slowest single hint is `worst_ms`, the slowest
    // frame's share of one `slice_ms`.
    state.counters["hints"] = static_cast<double>(along.states.size());
    state.counters["worst_ms"] = worstMs;
    state.counters["slice_ms"] = worstSliceMs;
    state.counters["frames"] = worstFrames;
    state.counters["notYet"] = static_cast<double>(notYet);
    state.counters["answered"] = static_cast<double>(answered);
    state.counters["known"] = static_cast<double>(known);
    state.counters["worstStates"] = static_cast<double>(worstStates);
    state.counters["worstWork"] = static_cast<double>(worstWork);
}

// What the first hint of a level where guards or spikes move adds, once: the level's bound without
// them, searched from its start with no limit on the moves, a slice a frame as the hint works it.
// The time shown is the whole search; `slice_ms` its slowest slice, `back_ms` the pass back (the
// last slice), `frames` its slices.
void BM_HintBound(benchmark::State& state, int level) {
    using Clock = std::chrono::steady_clock;
    const Along along = statesAlong(level);
    rules::LevelState start = along.start;
    start.baseSteps = 250;
    start.extraSteps = 0;
    long states = 0, frames = 0;
    double worstSliceMs = 0, backMs = 0;
    for (auto _ : state) {
        solve::RelaxedBound bound(start, along.timing, levelhint::kBoundStates,
                                  solve::RelaxedBound::Sliced{});
        frames = 0;
        for (bool done = false; !done;) {
            const auto begin = Clock::now();
            done = bound.advance(levelhint::kSliceBoundMoves);
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
            worstSliceMs = std::max(worstSliceMs, ms);
            backMs = ms;
            ++frames;
        }
        states = bound.states();
        benchmark::DoNotOptimize(bound.fewest());
    }
    state.counters["states"] = static_cast<double>(states);
    state.counters["slice_ms"] = worstSliceMs;
    state.counters["back_ms"] = backMs;
    state.counters["frames"] = static_cast<double>(frames);
}

// The check of the still levels' search: from every state of the recorded line where nothing moves
// while the hero stands, the fewest moves StillLines finds (with no cap) against those the
// fewest-moves Search proves; `differ` counts the states where they are not the same.
void BM_HintStillFewest(benchmark::State& state, int level) {
    const Along along = statesAlong(level);
    long checked = 0, differ = 0, lines = 0, proven = 0;
    for (auto _ : state) {
        checked = differ = lines = proven = 0;
        for (const rules::LevelState& s : along.states) {
            if (!solve::standsStill(s, along.timing) || s.freezeMovesLeft > 0 || s.freezeWindow)
                continue;
            solve::StillMoves moves(along.timing, !solve::noGuardActs(s));
            solve::StillLines search(s, along.timing, moves, 1'000'000);
            while (search.advance(1'000'000) == solve::StillLines::Result::Searching) {
            }
            solve::Limits limits;
            limits.wholeTree = false;
            const solve::Report fewest = solve::Search(s, along.timing, limits).run();
            ++checked;
            lines += search.states();
            proven += fewest.states;
            differ += search.fewest() != fewest.minimum ? 1 : 0;
        }
    }
    if (checked == 0) {
        state.SkipWithError("no state of the line stands still");
        return;
    }
    state.counters["checked"] = static_cast<double>(checked);
    state.counters["differ"] = static_cast<double>(differ);
    state.counters["linesStates"] = static_cast<double>(lines);
    state.counters["searchStates"] = static_cast<double>(proven);
}

// Whether guards or spikes move on the level: only then does a hint search its bound.
bool movesWhileTheHeroStands(int level) {
    const std::unique_ptr<Harness> harness = bench::openLevel(bench::shippedAssets(), level);
    rules::LevelState s = runningBattle()->state;
    solve::settle(s, runningBattle()->timing);
    return !solve::standsStill(s, runningBattle()->timing);
}

// Registered once the program runs: telling which levels move opens each in the game.
void registerAll() {
    const int levels = bench::levelCount(bench::shippedAssets());
    std::vector<bool> moves(static_cast<std::size_t>(levels) + 1);
    for (int level = 1; level <= levels; ++level) {
        moves[static_cast<std::size_t>(level)] = movesWhileTheHeroStands(level);
        for (const bool followed : {false, true})
            benchmark::RegisterBenchmark(
                ((followed ? "BM_HintFollowed/level" : "BM_Hint/level") + std::to_string(level)).c_str(),
                BM_Hint, level, followed)
                ->Unit(benchmark::kMillisecond);
    }
    for (int level = 1; level <= levels; ++level)
        if (moves[static_cast<std::size_t>(level)])
            benchmark::RegisterBenchmark(("BM_HintBound/level" + std::to_string(level)).c_str(), BM_HintBound,
                                         level)
                ->Unit(benchmark::kMillisecond);
    for (int level = 1; level <= levels; ++level)
        if (!moves[static_cast<std::size_t>(level)])
            benchmark::RegisterBenchmark(("BM_HintStillFewest/level" + std::to_string(level)).c_str(),
                                         BM_HintStillFewest, level)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1);
}

} // namespace

int main(int argc, char** argv) {
    registerAll();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
