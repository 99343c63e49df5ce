#pragma once
// The fewest moves that win from a state, without props, proven one of two ways: by the exact
// search (Search.h), or, where guards or spikes move while the hero stands, by a lower bound from
// the level without them (Relaxed.h) that a line played in the real rules meets.
#include "game/solve/Search.h"

#include <string>

namespace solve {

// Paths the search for a real line at the bound may play before it gives up.
constexpr long kRealLinePlays = 200'000;

// Places the level without guards and spikes may fill before its bound is given up (at most
// `Limits::maxStates`): some 5-15 s of search. The shipped levels need under 15,000; two ice boxes
// that guards may stop anywhere in an open room can need 100,000.
constexpr long kRelaxedPlaces = 50'000;

struct Fewest {
    Report report;          // `minimum` the proven fewest moves (-1: none, or not proven), `line` one
    int atLeast = 0;        // no win takes fewer moves than this
    bool byBound = false;   // proven by the relaxed level's bound and a real line of as many moves
    std::string boundFault; // why the bound could not be used ("" when it was, or not needed)
};

// With `limits.wholeTree` (counts, dead ends) or a level that stands still, the exact search alone.
Fewest proveFewest(const rules::LevelState& start, const rules::Timing& timing, const Limits& limits);

} // namespace solve
