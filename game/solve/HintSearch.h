#pragma once
// The fewest moves that win from a state where nothing moves while the hero stands, searched a few
// states at a time so that a frame never waits for it, and kept so that later hints along any of
// the shortest lines it found are answered without searching again.
//
// The search goes breadth first by moves, as Search does for such a level: every state reached
// with k moves is expanded (every move drawn from it) before any reached with k + 1, so the first
// layer with a win holds the fewest moves m. That layer is finished, then every state from which one
// of the found wins goes on is marked: a state reached with j moves and marked is m - j moves from
// a win, no fewer (a shorter win from it would be a shorter win from the start), and its next move
// is the first move of one of those wins.
//
// Where no guard acts, the moves are drawn as the search for the fewest moves draws them (StillMoves
// without `walkEnds`): a walk the hero could go on with is not a move of its own, and a step that
// loses, or leaves the hero dying with no move left, is dropped. Neither changes the fewest moves
// from any state: a dropped move never wins nor leads to a win, and every move from where such a
// walk stops is matched by one from where it started, one move sooner, to the same grid and hero's
// cell (docs/levels.md). So the first layer with a win is still the fewest moves m, and every move
// kept is a real move of the level: a state on a line found is reached from the start by real moves
// and is m - j moves from a win as above, and its next move, a real move to a state m - j - 1 moves
// from a win, is the first move of a shortest win. States that differ only in the hero's facing and
// figure (and the cell a refusal left in its `next`) are filed as one there: the next step sets them
// all, and nothing else reads them where no guard acts.
#include "game/rules/Rules.h"
#include "game/solve/StateKey.h"
#include "game/solve/StillMoves.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace solve {

class StillLines {
public:
    enum class Result {
        Searching, // advance() has more to do
        Found,     // the fewest moves from the start are known, with every shortest line
        NoWin,     // every state the moves left allow was searched: none wins
        Capped,    // the search stopped at its cap of states before a win, or reached a state where
                   // something moves while the hero stands (a freeze run out): nothing is known
    };

    // A search from `from` (at rest, in a level where nothing moves while the hero stands) that
    // keeps at most `maxStates` states, drawing its moves with `moves` (made with `timing`, and
    // without walk ends where no guard acts: see noGuardActs; its steps are kept for the next search
    // of the same level, and must outlive this one).
    StillLines(const rules::LevelState& from, const rules::Timing& timing, StillMoves& moves, long maxStates);

    // Expands states (each: every move drawn from it) until at least `budget` moves have been
    // handed on (a state counts one more); the result so far.
    Result advance(long budget);
    Result result() const { return result_; }
    long states() const { return static_cast<long>(nodes_.size()); }
    long expanded() const { return expanded_; }
    // Its work: the moves handed on and the states expanded, and a tenth of the steps looked at (a
    // move handed on, its state copied, settled and filed, takes about as long as ten).
    int fewest() const { return fewest_; } // the fewest moves that win from the start, once found
    long work() const { return handed_ + looked_ / 10; }

    // For a state at rest on one of the shortest lines found (the start included): the fewest moves
    // that win from it, as the line gives them, and the line's next move (the hero's cell first).
    // False when the search found no shortest line through it.
    bool nextMove(const rules::LevelState& rest, int& moves, std::vector<int>& cells) const;

private:
    struct Node {
        int depth = 0;
        int next = -1; // its edge on a shortest line, once marked
    };
    struct Edge {
        int from = 0;
        int to = -1; // -1: the move wins
        std::uint32_t pathAt = 0;
        std::uint32_t pathCells = 0;
    };

    void expand(int node, rules::LevelState& s);
    void markShortestLines();
    // The key a state at rest (its snapshots cleared) is filed by.
    Key filedKey(rules::LevelState& rest) const;

    rules::Timing timing_;
    long maxStates_;
    StillMoves& moves_;
    bool byPlace_ = false; // states filed without the hero's facing and figure
    std::vector<Node> nodes_;
    std::vector<Edge> edges_;
    std::vector<int> pathPool_;
    std::unordered_map<Key, int, KeyHash> ends_;  // each state by its key at the end of its move
    std::unordered_map<Key, int, KeyHash> index_; // and at rest, as a hint is asked from it
    std::vector<std::pair<int, rules::LevelState>> layer_, nextLayer_;
    std::size_t layerAt_ = 0;
    int depth_ = 0;
    int fewest_ = -1;
    long expanded_ = 0;
    long handed_ = 0;
    long looked_ = 0;
    Result result_ = Result::Searching;
};

} // namespace solve
