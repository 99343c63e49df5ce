#pragma once
// The hint prop's answer: the next move of a shortest win from the level as it stands now. Drawn
// from the rules' state only; asking changes nothing in it.
//
// The work is done a slice at a time (`Planner::advance`, counted in states searched, never in
// time, so a scripted play gives the same answers at the same frames), and what one hint learnt
// answers later ones: where nothing moves while the hero stands, every shortest line the search
// found; where guards or spikes move, the level's bound without them (it depends only on the
// level, so it is searched once) and the line the last hint found, while the player follows it.
#include "game/rules/Rules.h"
#include "game/solve/HintSearch.h"
#include "game/solve/RealLineSearch.h"
#include "game/solve/Relaxed.h"

#include <memory>
#include <vector>

namespace levelhint {

// The states one hint may search where nothing moves while the hero stands, before it says "no
// hint yet" instead of guessing (docs/performance.md: what a hint takes on each shipped level).
constexpr long kHintStates = 20'000;
// The states the level without its guards and spikes may take (its bound, searched once a level).
constexpr long kBoundStates = 50'000;
// Where guards or spikes move: the paths a hint may play looking for a real line at the bound.
constexpr long kHintPlays = 6'000;
// A frame's share of a hint under way, a millisecond or two on the shipped levels: the search's work
// where nothing moves while the hero stands (StillLines::work), else the paths played
// (RealLineSearch's).
constexpr long kSliceMoves = 1'000;
constexpr long kSlicePlays = 40;
// And the moves handed on by the search of the level without its guards and spikes (its bound).
constexpr long kSliceBoundMoves = 1'000;

struct Answer {
    enum Kind {
        Move,   // wait `waitFrames`, then draw `cells` (the hero's cell first)
        NoWin,  // every line the moves left allow was searched: none wins
        NotYet, // the search stopped at its cap, or found no line at the bound: nothing is known
    };
    Kind kind = NotYet;
    int waitFrames = 0;     // frames from the moment asked until the finger presses on the hero
    std::vector<int> cells; // the path, the hero's cell first, one cell a frame
    int movesToWin = -1;    // with this move
    long states = 0;        // states searched for this answer (0: known from an earlier hint)
    long work = 0;          // its work, as the slices count it
};

// Whether a hint may be asked now: the play goes on, nothing moves that a move would wait for (a
// move, a slide, a prop's effect) and a path may start.
bool canAsk(const rules::LevelState& now);

// One level's hints, asked one at a time.
class Planner {
public:
    // Starts the hint for `now` (where canAsk holds) in a level played with `timing` (the same for
    // every hint of one planner); what is known already answers at once.
    void ask(const rules::LevelState& now, const rules::Timing& timing);
    // The level as it was loaded: the bound without guards and spikes is searched from there, so
    // that it covers every place a play reaches (else from the state of the first hint).
    void setLevelStart(const rules::LevelState& start) {
        levelStart_ = start;
        hasLevelStart_ = true;
    }
    // The blizzard was used in this play: its states may be out of reach of a play without props,
    // so the level's proven par no longer bounds the moves a win from them takes.
    void noteBlizzard() { blizzardUsed_ = true; }
    // Drops the hint under way (the level left the state it was asked in).
    void cancel() {
        busy_ = false;
        search_.reset();
        building_.reset();
    }
    // Works a frame's slice on the hint asked; true once its answer is ready. Where guards or
    // spikes move, the level's bound is searched first (once a level), then the real line.
    bool advance();
    bool busy() const { return busy_; }
    const Answer& answer() const { return answer_; }

private:
    void finishStill(solve::StillLines::Result result);
    bool boundReady();
    void startTimed();
    void finishLine();
    void keepLine(std::vector<solve::LineMove> line);
    bool followedLine(const rules::LevelState& now);

    rules::Timing timing_;
    rules::LevelState asked_;
    bool busy_ = false;
    bool still_ = false;
    Answer answer_;
    // Where nothing moves while the hero stands: the last search and the shortest lines it found,
    // and the steps its moves were drawn with, kept for the next search (they depend only on the
    // grid; letting them go at once could take a frame of its own).
    std::unique_ptr<solve::StillLines> lines_;
    std::unique_ptr<solve::StillMoves> steps_;
    // Where guards or spikes move: the bound without them, searched from a state whose place
    // reaches every place since, with no limit on the moves.
    std::shared_ptr<const solve::RelaxedBound> bound_;
    std::shared_ptr<solve::RelaxedBound> building_; // the bound under way, a slice a frame
    rules::LevelState levelStart_;
    bool hasLevelStart_ = false;
    bool blizzardUsed_ = false;
    std::unique_ptr<solve::RealLineSearch> search_; // the real line at the bound, under way
    // The rest of the last line found, and the level as its last move shown left it (at rest).
    std::vector<solve::LineMove> line_;
    rules::LevelState lineAt_;
    bool hasLine_ = false;
};

// The whole answer at once (tests, benchmarks): a planner asked and worked to the end.
Answer ask(const rules::LevelState& now, const rules::Timing& timing);

// The frames from the answer's moment until the finger should lift (its wait, then one frame a cell).
int framesToLift(const Answer& answer);

} // namespace levelhint
