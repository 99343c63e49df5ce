#include "game/solve/Fewest.h"

#include "game/solve/LinePolish.h"
#include "game/solve/RealLineSearch.h"
#include "game/solve/Relaxed.h"
#include "game/solve/StillMoves.h"

#include <algorithm>
#include <functional>

namespace solve {

Fewest proveFewest(const rules::LevelState& start, const rules::Timing& timing, const Limits& limits) {
    Fewest fewest;
    if (limits.wholeTree || standsStill(start, timing)) {
        fewest.report = Search(start, timing, limits).run();
        fewest.atLeast = fewest.report.minimum >= 0 ? fewest.report.minimum : fewest.report.searchedMoves + 1;
        return fewest;
    }
    const RelaxedBound bound(start, timing, std::min(limits.maxStates, kRelaxedPlaces));
    // Every cage ends the move that opens it, and the winning move ends on the exit.
    std::function<int(const rules::LevelState&)> atLeast = [](const rules::LevelState& s) {
        return s.cagesLeft + 1;
    };
    if (!bound.holds()) {
        fewest.boundFault = bound.fault();
    } else if (bound.fewest() < 0) {
        // Not even the level without guards and spikes can be won.
        fewest.report.complete = true;
        fewest.byBound = true;
        return fewest;
    } else {
        RealLine real = realLineWithin(bound, start, timing, bound.fewest(), kRealLinePlays);
        fewest.report.states = bound.states();
        fewest.report.moves = real.plays;
        if (real.found) {
            fewest.byBound = true;
            fewest.atLeast = bound.fewest();
            fewest.report.minimum = bound.fewest();
            fewest.report.searchedMoves = bound.fewest();
            fewest.report.line = polishLine(start, std::move(real.line), timing);
            return fewest;
        }
        fewest.boundFault = "no line of " + std::to_string(bound.fewest()) +
                            " moves was found in the real rules from the moves without guards and spikes";
        atLeast = [&bound](const rules::LevelState& s) {
            return std::max(s.cagesLeft + 1, bound.boundAt(s));
        };
    }
    // The exact search for a win within T moves, for T = the bound, and one more each time none is
    // found: the first win found is the fewest moves.
    long states = fewest.report.states, plays = fewest.report.moves;
    for (int within = atLeast(start); within <= start.stepLimit(); ++within) {
        Limits pruned = limits;
        pruned.within = within;
        pruned.atLeast = atLeast;
        fewest.report = Search(start, timing, pruned).run();
        states += fewest.report.states;
        plays += fewest.report.moves;
        fewest.atLeast = within;
        if (fewest.report.minimum >= 0 || !fewest.report.complete)
            break;
        fewest.atLeast = within + 1;
    }
    if (fewest.report.minimum < 0 && fewest.report.complete)
        fewest.report.searchedMoves = start.stepLimit();
    fewest.report.states = states;
    fewest.report.moves = plays;
    return fewest;
}

} // namespace solve
