#pragma once
// The exact search for the fewest moves that win a level from a given state, without props.
//
// A move is a wait of whole frames followed by a drawn path (see Moves.h for the paths), started once
// nothing on the grid moves any more (an ice box slides to its end first). The search
// goes breadth first by moves: every state reached with k moves is played on frame by frame while
// the hero stands (that is the wait, which costs no move), and from every frame of that wait every
// path the time allows is drawn. A wait ends where it reaches a state already searched, so every
// wait up to the moment the level repeats itself is tried. States are told apart by StateKey, and
// by the longest path the time since the level came to rest allows, except for the states of the
// cycle a wait repeats: each comes back as long as the finger waits, so there it allows any path.
//
// The first win found is the fewest moves: every line with fewer moves was searched before it.
#include "game/rules/Rules.h"
#include "game/solve/Moves.h"
#include "game/solve/StateKey.h"
#include "game/solve/StillMoves.h"

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace solve {

struct Limits {
    long maxStates = 4'000'000; // states the search may keep; past it, it stops and says how far it got
    long maxMoves = -1;         // moves it may play (-1: any number); past it, likewise
    bool wholeTree = true;      // search every reachable state (for the counts, the dead ends and hints)
                                // rather than stop at the layer of the first win; without it, moves
                                // that are never needed for the fewest are left out (a walk the hero
                                // could go on with where no guard acts, a dying hero with no move
                                // left: see StillMoves and docs/levels.md)
    // Searching for a win within `within` moves only (with the fewest moves only): a move end from
    // which `atLeast` (a lower bound on the moves that still win from a state at rest) leaves no
    // win within `within` is not taken on. The search is then exact for wins within `within`.
    int within = -1;
    std::function<int(const rules::LevelState&)> atLeast;
};

// One move of a line: wait this many frames after the level came to rest, then draw `cells` (the
// hero's cell first, one cell a frame).
struct LineMove {
    int waitFrames = 0;
    std::vector<int> cells;
};

struct Report {
    bool complete = false; // every state the moves left allow was searched
    int minimum = -1;      // the fewest moves that win; -1: none (within what was searched)
    int searchedMoves = 0; // every line of at most this many moves was searched
    std::vector<LineMove> line;
    long optimalMoveSets = 0; // distinct sets of moves among the optimal lines (when complete)
    bool moveSetsCapped = false;
    long boards = 0;     // grids (what the board shows) reached with the play still on
    long deadBoards = 0; // of them, those from which no win can be reached any more
    long states = 0;     // states searched
    long moves = 0;      // moves played
    std::string fault;   // a move that never came to rest, or a limit reached
};

// What fewestByPlace gives a place from which no win can be reached.
constexpr int kNoWinFrom = 1'000'000;

// How long a wait the search follows to see whether it comes back to a state it has been in.
constexpr int kCycleSearchFrames = 20'000;

// The frames a wait from `state` (the hero standing) takes until it is on the cycle it then repeats
// for ever (0: `state` comes back itself), with the cycle's length; -1 when the play ends first or
// no state comes back within kCycleSearchFrames. With `keys`, the keys of the states waited
// through, the first frame's first; with `known`, the wait also stops at the first state it names
// (a state of a cycle found before), whose frame is returned with a length of 0.
int framesToCycle(const rules::LevelState& state, const rules::Timing& timing, int& cycleLength,
                  std::vector<Key>* keys = nullptr, const std::function<bool(const Key&)>& known = {});

// Commit points are the states from which a path may be drawn, numbered as the search reaches them.
class Search {
public:
    Search(const rules::LevelState& start, const rules::Timing& timing, Limits limits = {});

    Report run();

    // After a complete run() with the whole tree (else -2): the fewest moves that win from a state at rest
    // reached `framesAtRest` frames ago, waiting included; -1 when no win is possible (also when it needs
    // more moves than are left), -2 when the search never reached the state.
    int movesToWin(const rules::LevelState& state, int framesAtRest) const;

    const rules::Timing& timing() const { return timing_; }
    int longestPath() const { return longestPath_; }
    // The key of a state at rest `framesAtRest` frames, as the search files it; `onCycle`: the state
    // comes back as its wait goes on (see framesToCycle).
    Key restKey(const rules::LevelState& state, int framesAtRest) const;
    Key restKey(const rules::LevelState& state, int framesAtRest, bool onCycle) const;
    // The commit point of a key, or -1.
    long pointOf(const Key& key) const;
    // The fewest moves that win from a commit point, waiting included (-1: none).
    int distanceAt(long point) const;
    // The fewest moves that win from a commit point by a move drawn there, without waiting.
    int ownDistanceAt(long point) const;
    // After a complete run() with the whole tree: the fewest moves that win from each place reached
    // (placeKey), over every state at rest with that place; kNoWinFrom where none wins.
    std::unordered_map<Key, int, KeyHash> fewestByPlace() const;
    // The fewest moves that win after a move that ended in `end`: 0 for a won end, -1 when none is
    // left, -2 for an end the search never met.
    int distanceAfterMove(const rules::LevelState& end) const;

private:
    struct Arrival {
        long parentPoint = -1; // the commit point the move was drawn from
        std::uint32_t pathAt = 0;
        std::uint32_t pathCells = 0;
        long firstPoint = 0;
        long points = 0;
        long continuation = -1; // the commit point the wait ran into, already searched
        std::uint64_t board = 0;
        Key place;
        bool won = false;
        bool still = false;  // nothing moves while the hero stands: one commit point, drawn at leisure
        long restFrames = 0; // frames from the move's end until nothing on the grid moves
        int cycleStart = -1; // the wait's first point that comes back, as an index of its points
        int cycleLength = 0; // and every how many frames
    };

    void searchLayer(std::vector<std::pair<std::uint32_t, rules::LevelState>>& layer,
                     std::vector<std::pair<std::uint32_t, rules::LevelState>>& next, int moves);
    std::uint32_t arrivalOf(const MoveEnd& end, long fromPoint, int moves,
                            std::vector<std::pair<std::uint32_t, rules::LevelState>>& next);
    long resolve(std::uint32_t target) const;
    bool reachesKnownCycle(const MoveEnd& end) const;
    void noteCycle(const rules::LevelState& end);
    void computeDistances();
    void buildLine(Report& report) const;
    void countMoveSets(Report& report) const;
    void countBoards(Report& report) const;

    rules::LevelState start_;
    rules::Timing timing_;
    Limits limits_;
    int longestPath_ = 0;
    int wonAt_ = -1;
    long wonArrival_ = -1;
    bool stopped_ = false;
    std::string fault_;
    long moves_ = 0;
    StillMoves stillMoves_;
    std::vector<Key> waitKeys_;                      // the current wait's states' keys, frame by frame
    std::vector<Key> cycleKeys_;                     // the keys of a new move end's wait
    WalksPlayed walksPlayed_;                        // shared by every move drawn (fewest moves only)
    std::unordered_set<Key, KeyHash> pendingCycles_; // cycles of waits found, searched or not yet

    std::vector<Arrival> arrivals_;
    std::vector<int> pathPool_;
    KeyTable<long> points_;        // commit point of each searched state
    KeyTable<std::uint32_t> ends_; // arrival of each move end
    std::vector<std::uint32_t> pointArrival_;
    std::vector<std::uint32_t> edgeStart_; // per point, into edges_ (one more at the end)
    std::vector<std::uint32_t> edges_;     // the arrivals each point's moves lead to
    std::vector<std::uint8_t> distance_;
    std::vector<std::uint8_t> ownDistance_;
};

} // namespace solve
