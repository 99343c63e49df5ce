#pragma once
// The next move of a shortest win from where a play stands, from a search of the whole tree.
#include "game/solve/Search.h"

#include <vector>

namespace solve {

struct Hint {
    enum Kind {
        Move,    // wait `waitFrames`, then draw `cells` (one cell a frame)
        NoWin,   // no win can be reached any more (a key object lost, too few moves left)
        Unknown, // the search never reached this state (a prop changed the level)
    };
    Kind kind = Unknown;
    int waitFrames = 0;
    std::vector<int> cells;
    int movesToWin = -1; // with this move
};

// The hint for a state at rest `framesAtRest` frames (since its last move ended): the earliest
// move that keeps the fewest moves to a win.
Hint hintFor(const Search& search, const rules::LevelState& state, int framesAtRest);

} // namespace solve
