#pragma once
// Every move a finger can draw from a state where a path may start, each played in the real rules
// until the level can take the next one.
//
// A move's path is built one step at a time while the hero walks: the rules read a path only one
// step ahead, so the paths that share a beginning share its play until they part. Paths that
// bring the level into the same state are played on once. A path goes to a neighbouring cell at
// each step, never straight back (a finger cannot draw that), and never into a cell no path enters
// as the grid stands when the finger lifts; it ends where its move ends (the rules walk no step
// after a cage, a push, the switch, a plate or a trap). A finger draws at most one cell a frame, so
// a path of n cells (the hero's own first) lifts n frames after the press: `maxCells` is how many
// the time since the level came to rest allows.
#include "game/rules/Rules.h"
#include "game/solve/StateKey.h"

#include <functional>
#include <limits>
#include <unordered_map>
#include <vector>

namespace solve {

// Where a move leaves the level: at the first frame after the move ended (the frame that reports a
// win or a loss), or lost or won on the way.
struct MoveEnd {
    const rules::LevelState& state; // its moves used and stars may lag: `movesUsed` is the count
    const std::vector<int>& cells;  // the path, the hero's cell first
    Key key;                        // stateKey(state)
    int movesUsed = 0;
};

using MoveSink = std::function<void(const MoveEnd&)>;

// Frames a move may take before the search calls it stuck (a level that never comes to rest).
constexpr long kMoveFrameLimit = 60L * 120;

// A `maxCells` that lets a path be as long as it likes.
constexpr int kAnyPathLength = std::numeric_limits<int>::max();

// The states of walks under way that a search has played on from already (by the key of the walk's
// state mixed with the cells the path may enter), with how many more cells the path could still
// take there: every move end after them within that has been handed on.
using WalksPlayed = KeyTable<int>;

// Plays every move from `rest` (a state where a path may start) and hands each end to `sink`.
// False when a move did not end within kMoveFrameLimit frames. With `played`, a walk that reaches a
// state some earlier call has played on from stops there (its ends were handed on then), so calls
// from many states share their work; without it each call hands on every end.
bool forEachMove(const rules::LevelState& rest, const rules::Timing& timing, int maxCells,
                 const MoveSink& sink, WalksPlayed* played = nullptr);

// Plays one path from `rest` to the frame after its move ended, as forEachMove plays it; false when
// the path is refused or the move does not end.
bool playPath(rules::LevelState& state, const std::vector<int>& cells, const rules::Timing& timing);

// Whether a path may start now: the press on the hero the touch code would take (not during a
// move, once the play is over, nor while the hero is dying).
bool canStartMove(const rules::LevelState& state);

// Whether the level has come to rest after a move: a path may start (canDraw), or the play is over.
bool moveOver(const rules::LevelState& state);

// Whether a move end where the hero is dying (blown up, caught, spun) is lost before any frame at
// which a path could start: the play runs on alone until then, so no move can save it (searching
// for the fewest moves, such an end is dropped as a lost one is).
bool lostWithoutAMove(const rules::LevelState& end, const rules::Timing& timing);

// Plays on until nothing on the grid moves any more (an ice box slides to its end), the play ends or
// kMoveFrameLimit frames have passed; the frames it took.
int settle(rules::LevelState& state, const rules::Timing& timing);

} // namespace solve
