#pragma once
// A real line of at most `moves` moves that wins from a state at rest: each move a path the
// relaxed level's search draws (Relaxed.h, a slide a guard may stop with each of its stops), taken
// on only while the bound still allows a win within the moves left. It goes moment by moment
// through the wait (up to the end of its first cycle), every path that may lift at that moment in
// the order of the bound it leaves (the least over the places a stopped slide may leave), before
// the next moment: the earliest moments first find the lines of the shipped levels in few paths.
// The search can run a slice at a time (its depth-first stack kept between slices, so a hint's
// frame never waits for it) or to its end at once (the par proof). What it finds wins in the real
// rules; what it does not find may still exist.
#include "game/rules/Rules.h"
#include "game/solve/Relaxed.h"
#include "game/solve/Search.h"
#include "game/solve/StateKey.h"
#include "game/solve/StillMoves.h"

#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace solve {

class RealLineSearch {
public:
    enum class Result {
        Searching, // advance() has more to do
        Found,     // line() wins in at most `moves` moves
        NotFound,  // the search ended, or reached its cap of plays, without a line
    };

    // `bound` must outlive the search.
    RealLineSearch(const RelaxedBound& bound, const rules::LevelState& start, const rules::Timing& timing,
                   int moves, long maxPlays);

    // Works on for at most `budget` units: a path played is one, the moves of a new state at rest
    // drawn are kEnterWork, and kWaitFrames frames of a wait followed are one.
    Result advance(long budget);
    Result result() const { return result_; }
    const std::vector<LineMove>& line() const { return line_; }
    long plays() const { return plays_; }

    static constexpr long kEnterWork = 10;
    static constexpr int kWaitFrames = 100;

private:
    struct Level {
        rules::LevelState rest; // at rest after `used` moves
        int used = 0;
        std::vector<std::pair<int, std::vector<int>>> paths; // by the bound they leave
        int longest = 0;                                     // the longest path's cells
        std::size_t pathAt = 0;                              // the next path tried at `frame`
        rules::LevelState waiting;                           // `rest` after `frame` frames
        int frame = 0;
        int waits = -1; // its paths lift before `waits` + their cells (-1: its wait's cycle not found yet)
        std::unordered_map<Key, int, KeyHash> seenAt; // the wait's states, while its cycle is looked for
    };

    bool enter(const rules::LevelState& s, int used);
    void noteMoment(Level& level);

    const RelaxedBound& bound_;
    rules::Timing timing_;
    int moves_;
    long maxPlays_;
    long plays_ = 0;
    long ticks_ = 0;
    StillMoves still_;
    std::unordered_set<Key, KeyHash> tried_;
    std::vector<Level> stack_;
    std::vector<LineMove> line_;
    Result result_ = Result::Searching;
};

struct RealLine {
    bool found = false;
    long plays = 0; // paths played
    std::vector<LineMove> line;
};

// The same search run to its end at once: a real line of at most `moves` moves from `start`, with
// at most `plays` paths played.
RealLine realLineWithin(const RelaxedBound& bound, const rules::LevelState& start,
                        const rules::Timing& timing, int moves, long plays);

} // namespace solve
