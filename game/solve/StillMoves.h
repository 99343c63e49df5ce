#pragma once
// The moves from a state where nothing moves while the hero stands (no guard awake, no spikes),
// found without playing every path frame by frame.
//
// In such a level a walk over cells that a step leaves as it found them (floor, and whatever the
// hero only crosses) plays the same whatever way it took: each step of it is the same as a move of
// one step from the cell before, with the hero standing there. So the moves are found by a search
// over the cells the hero can walk to and the way it arrives (a path never goes straight back),
// with one step played in the real rules from each cell in each direction. Those steps depend only
// on the grid and the hero's cell, so they are kept and shared by every state with the same grid.
#include "game/rules/Rules.h"
#include "game/solve/Moves.h"
#include "game/solve/StateKey.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <unordered_map>
#include <vector>

namespace solve {

class StillMoves {
public:
    // Without `walkEnds` (the search for the fewest moves, where no guard acts), two kinds of move
    // are not handed on. A walk that leaves the hero in a cell its walk could go on from, the grid
    // as it was found, and wins nothing: where no guard acts, the way the hero faces before a step
    // changes nothing but its figure after it, so every move from where that walk stops is matched
    // by one from where it started (the walks joined, each place where the path goes straight back
    // cut out, the same last step), one move sooner; docs/levels.md has the argument. And a step
    // that loses, at once or with the hero dying and no move left to make.
    explicit StillMoves(const rules::Timing& timing, bool walkEnds = true)
        : timing_(timing), walkEnds_(walkEnds) {}

    // Hands every move from `rest` to `sink`, as forEachMove would with no limit on the path's
    // length (but the walks, without `walkEnds`); false when a step did not come to rest.
    bool forEachMove(const rules::LevelState& rest, const MoveSink& sink);
    bool walkEnds() const { return walkEnds_; }
    // The steps forEachMove has looked at so far (each cell's way on, played, kept or told at once):
    // its work besides the moves it hands on.
    long stepsLooked() const { return stepsLooked_; }

private:
    struct Step {
        bool ended = true; // the step came to rest
        // Where a move of this one step ends (none for a walk that goes on, without `walkEnds`).
        std::unique_ptr<const rules::LevelState> end;
        Key key;              // its stateKey
        bool crossed = false; // the step left the grid as it found it, the hero on the cell
    };

    // The step from `cell` going `d`, the hero having walked in going `arrived` (-1: standing there
    // at rest), kept by the grid's key (gridKey of `rest`), the cell, the hero's figure and `d`.
    const Step& stepFrom(const rules::LevelState& rest, const Key& grid, int cell, int arrived, int d);
    bool walksOnFrom(const rules::LevelState& standing, int id, int next,
                     const rules::LevelState& stopped) const;

    const rules::Timing& timing_;
    bool walkEnds_ = true;
    long stepsLooked_ = 0;
    std::deque<Step> steps_;         // every step played, in turn (a deque: they stay where they are)
    KeyTable<std::uint32_t> stepAt_; // the place in steps_ of each step's key
};

// Whether nothing changes while the hero stands: no guard awake, no spikes, nothing sliding.
bool standsStill(const rules::LevelState& state, const rules::Timing& timing);

// Whether no guard acts in the level: then the way the hero faces at rest changes nothing but its
// figure, and the search for the fewest moves may leave the walks out (StillMoves without `walkEnds`).
bool noGuardActs(const rules::LevelState& state);

// The hero moved to `cell` as a walk leaves it there, the grid otherwise unchanged; the moves used
// and the undo's snapshots cleared, as a one-step play from there counts its own.
rules::LevelState heroStandingAt(const rules::LevelState& state, int cell);

} // namespace solve
