#pragma once
// A lower bound on the fewest moves that win a level, from the same level without its guards and
// spikes (the relaxed level), and the search for a real line that meets it.
//
// Guards and spikes only ever take options from the hero: they see it, catch it or kill it. The
// other ways they change a move leave the hero on a cell where a shorter path of the same move
// leaves it, the grid as that path leaves it: a guard about to enter the hero's next cell stops
// the walk in front of it, and a guard on the cell a box would be pushed into, or raised spikes
// there, refuse the push (the hero stands where it was). Without guards and spikes nothing that
// decides a win reads the way the hero faces at rest, or the cell a refusal left in its `next`:
// the next step sets both.
//
// The one thing a guard does for the hero that no path does is stop a sliding ice box
// (SlideStops.h): before each step of a slide, a guard on the next cell or about to enter it ends
// the slide, and the box rests where it is. Nothing else passes between a guard and a box: a box
// hurts no guard and moves none, a guard moves no box, and a slide that is stopped changes nothing
// but where the box rests (its `slideNext` is left on the cell it did not enter, which no rule
// reads before a new slide sets it). A cell a slide may enter that a guard holds is floor or a
// cell of its route (SlideStops.h says why), so the relaxed level lets every slide also stop before
// each step into a floor cell or a route cell, as the rules stop it. Spikes are no matter here: a box slides
// over them up or down, and raised spikes only refuse a push onto them, as above.
//
// So each move of a real win, drawn in the relaxed level (cut short where a guard or the spikes
// cut it, its slide stopped where a guard stopped it), leaves the same grid and the hero on the
// same cell, and every win is matched by a win of the relaxed level in as many moves or fewer.
//
// The relaxed level stands still, so its whole tree is searched quickly (StillMoves) and gives
// a bound for every place it reaches: the fewest moves that win from the grid and the hero's cell.
// The search can be worked a slice at a time (the game's hint, a slice a frame), counted in moves
// handed on, never in time: whatever the slices, it is the same search with the same bound.
#include "game/rules/Rules.h"
#include "game/solve/Search.h"
#include "game/solve/StateKey.h"
#include "game/solve/StillMoves.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace solve {

class RelaxedBound {
public:
    // Searches the relaxed level of `start` (a state at rest) with at most `maxStates` states, whole.
    RelaxedBound(const rules::LevelState& start, const rules::Timing& timing, long maxStates);
    // The same search, only begun: `advance` works it.
    struct Sliced {};
    RelaxedBound(const rules::LevelState& start, const rules::Timing& timing, long maxStates, Sliced);
    ~RelaxedBound();
    RelaxedBound(const RelaxedBound&) = delete; // the search under way reads relaxedTiming_
    RelaxedBound& operator=(const RelaxedBound&) = delete;

    // Works the search on by at least `moves` moves handed on (a place's moves are never split),
    // or, once every place is found, by the pass back that gives each its fewest moves (a slice
    // of its own); true once the search has ended, with a bound or a fault.
    bool advance(long moves);
    bool done() const { return search_ == nullptr; }
    long work() const { return work_; } // moves handed on so far

    // Why there is no bound ("" when there is one, or while the search is under way).
    const std::string& fault() const { return fault_; }
    bool holds() const { return done() && fault_.empty(); }
    // The relaxed level's fewest moves from the start: no real win takes fewer (-1: no win at all).
    int fewest() const { return fewest_; }
    // The fewest moves the relaxed level needs from the place of `state` (its grid and the hero's
    // cell); 0 for a place it never reached (no bound).
    int boundAt(const rules::LevelState& state) const;
    // Every place the relaxed level reached, with its fewest moves (kNoWinFrom: no win from it).
    template <typename Visit> void forEachPlace(Visit visit) const {
        if (!holds())
            return;
        for (const auto& [place, node] : nodeOf_)
            visit(place, distance_[node]);
    }

    // `state` (of the real level) as the relaxed level has it.
    rules::LevelState relaxed(const rules::LevelState& state) const;
    const rules::Timing& relaxedTiming() const { return relaxedTiming_; }
    long states() const { return states_; } // searched without guards and spikes

    // The moves of the relaxed level from `rest` (a relaxed state at rest): each path `still`
    // finds, with the state at rest it leaves (a win, or its slide played to the end), and again
    // with each state a guard's stop of its slide leaves. Lost moves are left out.
    using MoveSink = std::function<void(const std::vector<int>& cells, const rules::LevelState& end)>;
    bool forEachMove(StillMoves& still, const rules::LevelState& rest, const MoveSink& sink) const;

private:
    struct Search;
    void searchPlaces(long moves);
    void passBack();
    void giveUp(); // a fault: no bound

    std::shared_ptr<const rules::LevelShape> relaxedShape_;
    rules::Timing relaxedTiming_;
    std::vector<bool> routeCells_; // where a guard may stand on what is not floor (SlideStops.h)
    std::unordered_map<Key, std::uint32_t, KeyHash> nodeOf_; // each place, numbered as found
    std::vector<int> distance_;                              // by node: its fewest moves to a win
    std::unique_ptr<Search> search_;                         // while the search is under way
    long work_ = 0;
    int fewest_ = -1;
    long states_ = 0;
    std::string fault_;
};

} // namespace solve
