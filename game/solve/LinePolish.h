#pragma once
// A winning line made plainer for a person to read and play: where a path walks a loop (the hero
// back on a cell it has walked that move), the loop is cut out and waited for before the move
// instead, wherever the move then ends exactly as it did, and a wait is shortened by whole turns of
// the cycle the level repeats while the hero stands. The line wins in the same moves; only the
// way it draws them changes.
#include "game/rules/Rules.h"
#include "game/solve/Search.h"

#include <vector>

namespace solve {

std::vector<LineMove> polishLine(const rules::LevelState& start, std::vector<LineMove> line,
                                 const rules::Timing& timing);

// Plays one move of a line from where the last one left the level: its wait, the frames the finger
// draws, then the path; false when the path is refused or the move does not end.
bool playLineMove(rules::LevelState& state, const LineMove& move, const rules::Timing& timing);

} // namespace solve
