#include "game/battle/LevelHint.h"

#include "game/solve/LinePolish.h"
#include "game/solve/Moves.h"
#include "game/solve/Search.h"
#include "game/solve/StillMoves.h"

namespace levelhint {

bool canAsk(const rules::LevelState& now) {
    return now.outcome == rules::Outcome::Playing && !now.resultReported() && rules::idle(now) &&
           solve::canStartMove(now);
}

Answer ask(const rules::LevelState& now, const rules::Timing& timing, long maxStates) {
    Answer answer;
    // Where guards or spikes move while the hero stands, a search takes far longer than a frame
    // today, however few states it may keep (a patrol level: over a minute for 500): no hint yet.
    if (!solve::standsStill(now, timing))
        return answer;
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
        // the hero stands (the only levels searched today) a wait changes nothing: it is left out.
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
