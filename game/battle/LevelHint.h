#pragma once
// The hint prop's answer: the next move of a shortest win from the level as it stands now, found
// by a fewest-moves search from this very state (its wait counted from now). Drawn from the rules'
// state only; asking changes nothing in it.
#include "game/rules/Rules.h"

#include <vector>

namespace levelhint {

// The states one hint may search before it gives up and says "no hint yet" instead of guessing
// (docs/performance.md: what a hint takes on each shipped level): the level's own where nothing
// moves while the hero stands, else those of the level without its guards and spikes.
constexpr long kHintStates = 5'000;
// Where guards or spikes move: the paths a hint may play looking for a real line at the bound.
constexpr long kHintPlays = 3'000;

struct Answer {
    enum Kind {
        Move,   // wait `waitFrames`, then draw `cells` (the hero's cell first)
        NoWin,  // every line the moves left allow was searched: none wins
        NotYet, // the search stopped at its cap, or found no line at the bound: nothing is known
    };
    Kind kind = NotYet;
    int waitFrames = 0;     // frames from now until the finger presses on the hero
    std::vector<int> cells; // the path, the hero's cell first, one cell a frame
    int movesToWin = -1;    // with this move
    long states = 0;        // states the search kept
};

// Whether a hint may be asked now: the play goes on, nothing moves that a move would wait for (a
// move, a slide, a prop's effect) and a path may start.
bool canAsk(const rules::LevelState& now);

Answer ask(const rules::LevelState& now, const rules::Timing& timing, long maxStates = kHintStates);

// The frames from the answer's moment until the finger should lift (its wait, then one frame a cell).
int framesToLift(const Answer& answer);

} // namespace levelhint
