#include "game/battle/LevelHint.h"

#include "game/solve/LinePolish.h"
#include "game/solve/Moves.h"
#include "game/solve/Relaxed.h"
#include "game/solve/Search.h"
#include "game/solve/StillMoves.h"

namespace levelhint {

bool canAsk(const rules::LevelState& now) {
    return now.outcome == rules::Outcome::Playing && !now.resultReported() && rules::idle(now) &&
           solve::canStartMove(now);
}

Answer ask(const rules::LevelState& now, const rules::Timing& timing, long maxStates) {
    Answer answer;
    // Where guards or spikes move while the hero stands, the exact search takes far longer than a
    // frame; the bound of the level without them, met by a real line from here, gives a move of a
    // shortest win (no line of fewer moves can win) in a few milliseconds on most such levels.
    if (!solve::standsStill(now, timing)) {
        const solve::RelaxedBound bound(now, timing, maxStates);
        answer.states = bound.states();
        if (!bound.holds())
            return answer;
        if (bound.fewest() < 0) {
            answer.kind = Answer::NoWin; // not even the level without guards and spikes is won from here
            return answer;
        }
        const solve::RealLine real = solve::realLineWithin(bound, now, timing, bound.fewest(), kHintPlays);
        if (!real.found || real.line.empty())
            return answer;
        answer.kind = Answer::Move;
        answer.waitFrames = real.line.front().waitFrames;
        answer.cells = real.line.front().cells;
        answer.movesToWin = bound.fewest();
        return answer;
    }
    solve::Limits limits;
    limits.maxStates = maxStates;
    limits.wholeTree = false; // the first layer that wins is all a hint needs
    solve::Search search(now, timing, limits);
    const solve::Report report = search.run();
    answer.states = report.states;
    if (report.minimum >= 0 && !report.line.empty()) {
        // Every line of fewer moves was searched before the first win: the count is exact even
        // when the search stopped later in that layer.
        const std::vector<solve::LineMove> line = solve::polishLine(now, report.line, timing);
        answer.kind = Answer::Move;
        // The plainer line waits where it cut a loop out of the path; where nothing moves while
        // the hero stands a wait changes nothing: it is left out.
        answer.waitFrames = 0;
        answer.cells = line.front().cells;
        answer.movesToWin = report.minimum;
    } else if (report.complete && report.minimum < 0) {
        answer.kind = Answer::NoWin;
    }
    return answer;
}

int framesToLift(const Answer& answer) {
    return answer.waitFrames + static_cast<int>(answer.cells.size());
}

} // namespace levelhint
