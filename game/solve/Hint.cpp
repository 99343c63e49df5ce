#include "game/solve/Hint.h"

#include "game/solve/Moves.h"
#include "game/solve/StillMoves.h"

#include <algorithm>

namespace solve {

namespace {

// The first move from `s` whose end is `moves - 1` moves from a win, of at most `maxCells` cells.
bool moveKeeping(const Search& search, const rules::LevelState& s, int moves, int maxCells,
                 std::vector<int>& cells) {
    bool found = false;
    const MoveSink sink = [&](const MoveEnd& end) {
        if (found || static_cast<int>(end.cells.size()) > maxCells)
            return;
        if (search.distanceAfterMove(end.state) == moves - 1) {
            cells = end.cells;
            found = true;
        }
    };
    if (standsStill(s, search.timing())) {
        StillMoves still(search.timing());
        still.forEachMove(s, sink);
    } else {
        forEachMove(s, search.timing(), std::min(maxCells, search.longestPath()), sink);
    }
    return found;
}

} // namespace

Hint hintFor(const Search& search, const rules::LevelState& state, int framesAtRest) {
    Hint hint;
    const int moves = search.movesToWin(state, framesAtRest);
    if (moves == -2)
        return hint;
    if (moves < 0) {
        hint.kind = Hint::NoWin;
        return hint;
    }
    // Wait frame by frame until a move drawn from the hero's cell keeps the count; the finger
    // presses `cells` frames before it lifts, not before now.
    rules::LevelState s = state;
    const bool still = standsStill(s, search.timing());
    int cycleLength = 0;
    const int cycleFrom = still ? 0 : framesToCycle(s, search.timing(), cycleLength);
    for (long waited = 0; waited < kMoveFrameLimit; ++waited) {
        const bool onCycle = cycleFrom >= 0 && waited >= cycleFrom;
        const long point =
            search.pointOf(search.restKey(s, framesAtRest + static_cast<int>(waited), onCycle));
        if (point >= 0 && search.ownDistanceAt(point) == moves) {
            const int maxCells = still ? search.longestPath() : static_cast<int>(waited);
            if (moveKeeping(search, s, moves, maxCells, hint.cells)) {
                hint.kind = Hint::Move;
                hint.waitFrames = still ? 0 : static_cast<int>(waited) - static_cast<int>(hint.cells.size());
                hint.movesToWin = moves;
                return hint;
            }
        }
        rules::tick(s, search.timing());
    }
    return hint;
}

} // namespace solve
