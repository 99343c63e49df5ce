#pragma once
// What the search compares states by: everything that decides the rest of a play, and nothing that
// only counts or shows it (the frame number, the level clock, the moves used so far and the stars
// they earn, the undo's snapshots). Two states with the same key play on alike, move for move.
//
// Keys are 128-bit digests: two different states share one with a chance of about n² / 2^129 for n
// states, far below one in a billion billion for the largest search here.
#include "game/rules/LevelState.h"

#include <cstddef>
#include <cstdint>
#include <functional>

namespace solve {

struct Key {
    std::uint64_t a = 0;
    std::uint64_t b = 0;
    bool operator==(const Key&) const = default;
};

struct KeyHash {
    std::size_t operator()(const Key& k) const {
        return static_cast<std::size_t>(k.a ^ (k.b * 0x9e3779b97f4a7c15ull));
    }
};

// The whole state, as the search tells states apart.
Key stateKey(const rules::LevelState& state);

// The whole state but the hero's cell, position and figure: states that differ only in where the
// hero stands have the same grid key.
Key gridKey(const rules::LevelState& state);

// Where the play stands between moves: the cells, the hero's cell, the objects, the pick-up and the
// cages left (not the hero's figure, nor the guards, the spikes or the timers).
Key placeKey(const rules::LevelState& state);

// What the grid shows: the cells, the hero and the objects (where they are, what is used up), the
// pick-up and the cages left. Two optimal lines are the same set of moves when every move of one
// leaves the grid as the same move of the other does.
std::uint64_t boardKey(const rules::LevelState& state);

} // namespace solve
