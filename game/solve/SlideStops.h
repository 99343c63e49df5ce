#pragma once
// Where a guard may stop a sliding ice box, played without the guard.
//
// An ice box pushed onto p0 slides on over p1 ... pm, the cells it can slide over as the grid
// stands when the push ends (floor, the traps that take a box, the sliding floors). Before each
// step into p(k+1) the rules look whether a guard stands on that cell or is about to enter it (its
// `cell` or its `next`); if one does, the slide ends there and the box rests on pk, with nothing
// else changed: the box takes no step and the guard is not touched. A guard stands on its start, on
// a route cell, on a trail cell it set off to while it was floor (a box that slid in as it ran
// there leaves floor behind when it goes), or on the hero's cell (which loses the play), and the
// cell it is about to enter (its `next`) is a cell of its route or the one it stands on. No cell
// ever turns from floor into a trap or a sliding floor, so a cell a slide may enter (floor, a trap
// that takes a box, a sliding floor, with nothing on it) that a guard holds is floor or a cell of
// its route: a slide only stops in front of one. Everything else a slide does is the same with or
// without guards: it melts on the first fire trap it reaches and puts it out.
#include "game/rules/Rules.h"

#include <functional>
#include <vector>

namespace solve {

// Cells a guard of `start` may ever stand on or be about to enter that need not be floor: every
// cell of its route and where it is now. By cell.
std::vector<bool> guardRouteCells(const rules::LevelState& start);

// Whether the move that ended in `end` pushed an ice box that slides on.
bool iceSlides(const rules::LevelState& end);

// Plays the move `cells` from `rest` (a state at rest of a level where nothing moves while the
// hero stands: its last step, from the cell before it) and hands `sink` every state, come to rest,
// in which the ice box the move pushes stops early in front of a cell a guard may hold: a floor
// cell or one of `routeCells`. The slide to its end is not handed on.
void forEachSlideStop(const rules::LevelState& rest, const std::vector<int>& cells,
                      const rules::Timing& timing, const std::vector<bool>& routeCells,
                      const std::function<void(const rules::LevelState&)>& sink);

} // namespace solve
