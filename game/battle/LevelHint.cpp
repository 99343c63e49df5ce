#include "game/battle/LevelHint.h"

#include "game/solve/LinePolish.h"
#include "game/solve/Moves.h"
#include "game/solve/Search.h"
#include "game/solve/StillMoves.h"

#include <algorithm>
#include <cstring>

namespace levelhint {

namespace {

// The bound is searched with no limit on the moves, so that it holds whatever moves a prop adds;
// a hint compares it with the moves left. (The search counts moves in a byte.)
constexpr int kUnlimitedSteps = 250;

rules::LevelState withoutMoveLimit(const rules::LevelState& s) {
    rules::LevelState lifted = s;
    lifted.baseSteps = kUnlimitedSteps;
    lifted.extraSteps = 0;
    return lifted;
}

// The level start as it stands once its intro has gone (the guards awake): at rest.
rules::LevelState pastIntro(rules::LevelState s, const rules::Timing& timing) {
    const bool started = std::any_of(s.timers.begin(), s.timers.end(),
                                     [](const rules::Timer& t) { return t.kind == rules::Timer::kIntro; });
    if (!s.introDone && !started)
        rules::startIntro(s, timing);
    for (long f = 0; !s.introDone && f < solve::kMoveFrameLimit; ++f)
        rules::tick(s, timing);
    solve::settle(s, timing);
    return s;
}

// The bound of a level searched once and kept while the same level is played again (a retry); it
// depends only on the level and its timing. A search left unfinished (the hint was put away) goes
// on where it stopped at the next hint.
std::shared_ptr<solve::RelaxedBound> levelBound(const rules::LevelState& start, const rules::Timing& timing) {
    struct Kept {
        int level = -1;
        solve::Key key;
        rules::Timing timing;
        std::shared_ptr<solve::RelaxedBound> bound;
    };
    static Kept kept;
    const rules::LevelState lifted = withoutMoveLimit(start);
    const solve::Key key = solve::stateKey(lifted);
    if (!kept.bound || kept.level != start.shape->levelNumber || !(kept.key == key) ||
        std::memcmp(&kept.timing, &timing, sizeof timing) != 0) {
        kept.bound = std::make_shared<solve::RelaxedBound>(lifted, timing, kBoundStates,
                                                           solve::RelaxedBound::Sliced{});
        kept.level = start.shape->levelNumber;
        kept.key = key;
        kept.timing = timing;
    }
    return kept.bound;
}

} // namespace

bool canAsk(const rules::LevelState& now) {
    return now.outcome == rules::Outcome::Playing && !now.resultReported() && rules::idle(now) &&
           solve::canStartMove(now);
}

void Planner::ask(const rules::LevelState& now, const rules::Timing& timing) {
    timing_ = timing;
    asked_ = now;
    answer_ = {};
    search_.reset();
    building_.reset();
    busy_ = true;
    // A level that stands still only while the blizzard's freeze lasts is searched with its waits.
    still_ = solve::standsStill(now, timing_) && now.freezeMovesLeft == 0 && !now.freezeWindow;
    if (still_) {
        if (lines_ && lines_->result() == solve::StillLines::Result::Found) {
            finishStill(solve::StillLines::Result::Found);
            if (!busy_)
                return;
        }
        // Where no guard acts the walks are left out, as the search for the fewest moves does.
        if (!steps_ || steps_->walkEnds() != !solve::noGuardActs(now))
            steps_ = std::make_unique<solve::StillMoves>(timing_, !solve::noGuardActs(now));
        lines_ = std::make_unique<solve::StillLines>(now, timing_, *steps_, kHintStates);
        busy_ = true;
    } else if (followedLine(now)) {
        busy_ = false;
    }
}

bool Planner::advance() {
    if (!busy_)
        return true;
    if (still_) {
        const solve::StillLines::Result result = lines_->advance(kSliceMoves);
        if (result != solve::StillLines::Result::Searching) {
            finishStill(result);
            answer_.states = lines_->expanded();
            answer_.work = lines_->work();
            busy_ = false; // the start of a search is on every line it found
        }
        return !busy_;
    }
    if (!search_) {
        if (boundReady())
            startTimed();
        return !busy_;
    }
    if (search_->advance(kSlicePlays) != solve::RealLineSearch::Result::Searching)
        finishLine();
    return !busy_;
}

// The answer from the shortest lines found: every state on one of them knows its moves to a win.
void Planner::finishStill(solve::StillLines::Result result) {
    int moves = 0;
    std::vector<int> cells;
    busy_ = false;
    if (result == solve::StillLines::Result::Found && lines_->nextMove(asked_, moves, cells)) {
        // Fewer moves left than the line needs: no line of fewer moves wins from here either.
        if (asked_.usedSteps + moves > asked_.stepLimit()) {
            answer_.kind = Answer::NoWin;
            return;
        }
        answer_.kind = Answer::Move;
        answer_.cells = std::move(cells);
        answer_.movesToWin = moves;
        return; // where nothing moves while the hero stands a wait changes nothing: none is shown
    }
    if (result == solve::StillLines::Result::NoWin)
        answer_.kind = Answer::NoWin;
    else if (result == solve::StillLines::Result::Found)
        busy_ = true; // not a state of the lines found: it is searched anew
}

// Works a slice on the bound the hint needs; true once it is there. The level's bound is searched
// from its start; a place it never reached (a prop changed the grid) gets a bound of its own,
// searched from there.
bool Planner::boundReady() {
    if (!bound_ && !building_)
        building_ = levelBound(hasLevelStart_ ? pastIntro(levelStart_, timing_) : asked_, timing_);
    else if (bound_ && bound_->holds() && bound_->boundAt(asked_) == 0 && !building_)
        building_ = std::make_shared<solve::RelaxedBound>(withoutMoveLimit(asked_), timing_, kBoundStates,
                                                          solve::RelaxedBound::Sliced{});
    if (!building_)
        return true;
    if (!building_->advance(kSliceBoundMoves))
        return false;
    bound_ = std::move(building_);
    answer_.states += bound_->states();
    return !(bound_->holds() && bound_->boundAt(asked_) == 0); // else its own bound, from the next frame
}

// Where guards or spikes move while the hero stands: the first move of a real line that meets the
// bound of the level without them. It is a move of a shortest win, since no line of fewer moves
// can win.
void Planner::startTimed() {
    busy_ = false;
    if (!bound_->holds())
        return; // no hint yet
    int moves = bound_->boundAt(asked_);
    if (moves >= solve::kNoWinFrom || asked_.usedSteps + moves > asked_.stepLimit()) {
        answer_.kind = Answer::NoWin; // not even the level without guards and spikes is won from here
        return;
    }
    if (!blizzardUsed_) {
        // A play without props is a line of the level without props, whose fewest moves from the
        // start are its par (levelcheck proves it): so no win from here takes fewer moves than par
        // less the moves made. Where the guards cost moves this bound is above the one without
        // them, and a real line that meets it is a shortest win all the same.
        moves = std::max(moves, asked_.shape->threeStarSteps - asked_.usedSteps);
    }
    answer_.movesToWin = moves;
    search_ = std::make_unique<solve::RealLineSearch>(*bound_, asked_, timing_, moves, kHintPlays);
    busy_ = true;
}

void Planner::finishLine() {
    busy_ = false;
    answer_.states += search_->plays();
    answer_.work = search_->plays();
    if (search_->result() == solve::RealLineSearch::Result::Found && !search_->line().empty()) {
        answer_.kind = Answer::Move;
        answer_.waitFrames = search_->line().front().waitFrames;
        answer_.cells = search_->line().front().cells;
        keepLine(search_->line());
    } else {
        answer_.movesToWin = -1; // no line at the bound within the cap: nothing is known
    }
    search_.reset();
}

// Keeps the line whose first move is being shown, with the level as that move leaves it.
void Planner::keepLine(std::vector<solve::LineMove> line) {
    lineAt_ = asked_;
    hasLine_ = solve::playLineMove(lineAt_, line.front(), timing_) &&
               lineAt_.outcome == rules::Outcome::Playing && line.size() > 1;
    if (!hasLine_)
        return;
    solve::settle(lineAt_, timing_);
    line.erase(line.begin());
    line_ = std::move(line);
}

// Whether the player made the last move shown at its moment, and the level stands now as the rest
// of its line expects: that rest is then a shortest win from here. It wins (the rules are exact to
// the frame), and no shorter one exists: with the move made it would beat the shortest win from
// where the last hint was asked.
bool Planner::followedLine(const rules::LevelState& now) {
    if (!hasLine_)
        return false;
    hasLine_ = false;
    const long waited = now.frame - lineAt_.frame;
    if (waited < 0 || waited > line_.front().waitFrames)
        return false; // its moment has passed
    rules::LevelState expected = lineAt_;
    for (long f = 0; f < waited; ++f)
        rules::tick(expected, timing_);
    if (expected.usedSteps != now.usedSteps || !(solve::stateKey(expected) == solve::stateKey(now)))
        return false;
    answer_.kind = Answer::Move;
    answer_.waitFrames = line_.front().waitFrames - static_cast<int>(waited);
    answer_.cells = line_.front().cells;
    answer_.movesToWin = static_cast<int>(line_.size());
    std::vector<solve::LineMove> rest = std::move(line_);
    rest.front().waitFrames = answer_.waitFrames;
    keepLine(std::move(rest));
    return true;
}

Answer ask(const rules::LevelState& now, const rules::Timing& timing) {
    Planner planner;
    planner.ask(now, timing);
    while (!planner.advance()) {
    }
    return planner.answer();
}

int framesToLift(const Answer& answer) {
    return answer.waitFrames + static_cast<int>(answer.cells.size());
}

} // namespace levelhint
