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
    // keeps at most `maxStates` states, drawing its moves with `moves` (made with `timing`; its
    // steps are kept for the next search of the same level, and must outlive this one).
    StillLines(const rules::LevelState& from, const rules::Timing& timing, StillMoves& moves, long maxStates);

    // Expands states (each: every move drawn from it) until at least `budget` moves have been
    // handed on (a state counts one more); the result so far.
    Result advance(long budget);
    Result result() const { return result_; }
    long states() const { return static_cast<long>(nodes_.size()); }
    long expanded() const { return expanded_; }
    // Its work: the moves handed on and the states expanded, and a tenth of the steps looked at (a
    // move handed on, its state copied, settled and filed, takes about as long as ten).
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
    static Key restKeyOf(const rules::LevelState& rest, const rules::Timing& timing);

    rules::Timing timing_;
    long maxStates_;
    StillMoves& moves_;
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
