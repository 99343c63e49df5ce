#include "game/solve/Search.h"

#include "game/solve/LinePolish.h"
#include "game/solve/Moves.h"

#include <algorithm>
#include <map>
#include <set>

namespace solve {

namespace {

constexpr std::uint8_t kNoWin = 255;
constexpr long kWin = -2;
constexpr long kMoveSetCap = 1'000'000;
constexpr std::uint32_t kNoArrival = 0xffffffffu;

// A state at rest as the search files it: with how long a path the time since the level came to
// rest allows. A state on the cycle its wait repeats comes back as often as the finger likes to
// wait, so it allows any length (as does a level where nothing moves while the hero stands).
constexpr int kAnyLength = -1;

Key restKeyOf(Key key, int allowance) {
    key.b ^= (static_cast<std::uint64_t>(allowance) + 2) * 0x9e3779b97f4a7c15ull;
    return key;
}

Key restKeyOf(const rules::LevelState& s, int allowance) {
    return restKeyOf(stateKey(s), allowance);
}

int allowanceAt(bool onCycle, int framesAtRest, int longestPath) {
    return onCycle ? kAnyLength : std::min(framesAtRest, longestPath);
}

// The longest path the search draws. Where the hero walks matters to the rules only through the
// cell it is in and the way it came (a path never goes straight back), so every walk the rules can
// tell apart is matched by one that is in each cell at most once going each of the four ways.
int longestPathOf(const rules::LevelState& s) {
    int cells = 0;
    for (int id = 0; id < s.shape->cellCount(); ++id)
        if (s.cells[static_cast<std::size_t>(id)].base != cell::kBlocked)
            ++cells;
    return 4 * cells + 1;
}

} // namespace

Search::Search(const rules::LevelState& start, const rules::Timing& timing, Limits limits)
    : start_(start), timing_(timing), limits_(limits), longestPath_(longestPathOf(start)),
      stillMoves_(timing_, limits.wholeTree || !noGuardActs(start)) {}

int framesToCycle(const rules::LevelState& state, const rules::Timing& timing, int& cycleLength,
                  std::vector<Key>* keys, const std::function<bool(const Key&)>& known) {
    std::unordered_map<Key, int, KeyHash> seenAt;
    rules::LevelState s = state;
    for (int frame = 0; frame < kCycleSearchFrames && s.outcome == rules::Outcome::Playing; ++frame) {
        const Key key = stateKey(s);
        if (keys)
            keys->push_back(key);
        if (known && known(key)) {
            cycleLength = 0;
            return frame;
        }
        const auto [found, fresh] = seenAt.emplace(key, frame);
        if (!fresh) {
            cycleLength = frame - found->second;
            return found->second;
        }
        rules::tick(s, timing);
    }
    return -1;
}

Key Search::restKey(const rules::LevelState& s, int framesAtRest, bool onCycle) const {
    return restKeyOf(s, allowanceAt(onCycle, framesAtRest, longestPath_));
}

Key Search::restKey(const rules::LevelState& s, int framesAtRest) const {
    int length = 0;
    return restKey(s, framesAtRest,
                   standsStill(s, timing_) || framesToCycle(s, timing_, length, nullptr) == 0);
}

// Searching for the fewest moves only, a move that ends on the cycle of a wait already searched,
// or about to be, adds nothing: the same states are searched there with as long paths, in as few
// moves or fewer.
bool Search::reachesKnownCycle(const MoveEnd& end) const {
    if (end.state.outcome != rules::Outcome::Playing || !rules::idle(end.state))
        return false;
    const Key key = restKeyOf(end.key, kAnyLength);
    return points_.count(key) != 0 || pendingCycles_.count(key) != 0;
}

// The states of the cycle the wait from a new move end runs into, filed as soon as the move is
// found, so that the same layer's other moves onto that cycle are not kept too.
void Search::noteCycle(const rules::LevelState& end) {
    if (end.outcome != rules::Outcome::Playing || !rules::idle(end) || standsStill(end, timing_))
        return;
    int length = 0;
    cycleKeys_.clear();
    const int from = framesToCycle(end, timing_, length, &cycleKeys_);
    for (int i = std::max(from, 0); from >= 0 && i < from + length; ++i)
        pendingCycles_.insert(restKeyOf(cycleKeys_[static_cast<std::size_t>(i)], kAnyLength));
}

std::uint32_t Search::arrivalOf(const MoveEnd& moveEnd, long fromPoint, int moves,
                                std::vector<std::pair<std::uint32_t, rules::LevelState>>& next) {
    const rules::LevelState& end = moveEnd.state;
    const std::vector<int>& cells = moveEnd.cells;
    const Key key = moveEnd.key;
    if (const std::uint32_t* found = ends_.find(key))
        return *found;
    if (!limits_.wholeTree && reachesKnownCycle(moveEnd))
        return kNoArrival;
    if (limits_.within >= 0 && limits_.atLeast && end.outcome != rules::Outcome::Won &&
        moves + limits_.atLeast(end) > limits_.within) {
        ends_.emplace(key, kNoArrival); // met again, it comes after as many moves or more
        return kNoArrival;
    }
    Arrival a;
    a.parentPoint = fromPoint;
    a.pathAt = static_cast<std::uint32_t>(pathPool_.size());
    a.pathCells = static_cast<std::uint32_t>(cells.size());
    pathPool_.insert(pathPool_.end(), cells.begin(), cells.end());
    a.board = boardKey(end);
    if (limits_.wholeTree)
        a.place = placeKey(end);
    a.won = end.outcome == rules::Outcome::Won;
    const auto id = static_cast<std::uint32_t>(arrivals_.size());
    arrivals_.push_back(a);
    ends_.emplace(key, id);
    if (a.won) {
        if (wonAt_ < 0) {
            wonAt_ = moves;
            wonArrival_ = id;
        }
    } else {
        if (!limits_.wholeTree)
            noteCycle(end);
        next.emplace_back(id, end);
        rules::LevelState& s = next.back().second;
        s.snapshots.clear(); // only the undo prop reads them, and the search plays without props
        s.usedSteps = moveEnd.movesUsed;
        s.stars = rules::starsFor(*s.shape, s.usedSteps, false);
    }
    return id;
}

void Search::searchLayer(std::vector<std::pair<std::uint32_t, rules::LevelState>>& layer,
                         std::vector<std::pair<std::uint32_t, rules::LevelState>>& next, int moves) {
    std::unordered_set<std::uint32_t> targets;
    for (auto& [id, state] : layer) {
        rules::LevelState& s = state;
        arrivals_[id].firstPoint = static_cast<long>(pointArrival_.size());
        // A move starts once nothing on the grid moves any more: an ice box still sliding from the
        // last push slides to its end first (the finger may already be drawing).
        const int restFrames = settle(s, timing_);
        arrivals_[id].restFrames = restFrames;
        // A level where nothing moves while the hero stands: waiting changes nothing but lets a
        // finger draw as long a path as it likes.
        const bool isStill = standsStill(s, timing_);
        arrivals_[id].still = isStill;
        // Where the wait runs into a cycle (every state from there on comes back) or into a state
        // of a cycle already searched: such states allow a path of any length.
        int onCycleFrom = 0;
        waitKeys_.clear(); // the keys of the wait's states, frame by frame, as far as it was followed
        if (!isStill)
            onCycleFrom =
                framesToCycle(s, timing_, arrivals_[id].cycleLength, &waitKeys_, [this](const Key& key) {
                    return points_.count(restKeyOf(key, kAnyLength)) != 0;
                });
        arrivals_[id].cycleStart = arrivals_[id].cycleLength > 0 ? onCycleFrom : -1;
        for (int frames = restFrames, i = 0;; ++frames, ++i) {
            const bool onCycle = onCycleFrom >= 0 && i >= onCycleFrom;
            const Key key = restKeyOf(static_cast<std::size_t>(i) < waitKeys_.size()
                                          ? waitKeys_[static_cast<std::size_t>(i)]
                                          : stateKey(s),
                                      allowanceAt(onCycle, frames, longestPath_));
            if (const long* found = points_.find(key)) {
                arrivals_[id].continuation = *found;
                break;
            }
            if (static_cast<long>(points_.size()) >= limits_.maxStates) {
                fault_ = "the search stopped at " + std::to_string(limits_.maxStates) + " states";
                stopped_ = true;
                break;
            }
            if (limits_.maxMoves >= 0 && moves_ >= limits_.maxMoves) {
                fault_ = "the search stopped at " + std::to_string(limits_.maxMoves) + " moves played";
                stopped_ = true;
                break;
            }
            const long point = static_cast<long>(pointArrival_.size());
            points_.emplace(key, point);
            pointArrival_.push_back(id);
            edgeStart_.push_back(static_cast<std::uint32_t>(edges_.size()));
            if (canStartMove(s)) {
                targets.clear();
                const MoveSink sink = [&](const MoveEnd& end) {
                    ++moves_;
                    if (end.state.outcome == rules::Outcome::Lost)
                        return;
                    // Searching for the fewest moves only, a hero dying with no move left to
                    // make is lost as surely.
                    if (!limits_.wholeTree && end.state.outcome == rules::Outcome::Playing &&
                        end.state.heroIsLosing() && ends_.count(end.key) == 0 &&
                        lostWithoutAMove(end.state, timing_)) {
                        ends_.emplace(end.key, kNoArrival);
                        return;
                    }
                    const std::uint32_t target = arrivalOf(end, point, moves + 1, next);
                    // Only the whole tree keeps the edges (for the distances and the counts).
                    if (target != kNoArrival && limits_.wholeTree && targets.insert(target).second)
                        edges_.push_back(target);
                };
                // A state on its wait's cycle allows a path of any length; searching for the fewest
                // moves only, a walk already played from another moment is not played again.
                const bool ended =
                    isStill
                        ? stillMoves_.forEachMove(s, sink)
                        : forEachMove(s, timing_, onCycle ? kAnyPathLength : std::min(frames, longestPath_),
                                      sink, limits_.wholeTree ? nullptr : &walksPlayed_);
                if (!ended) {
                    fault_ = "a move from a state after " + std::to_string(moves) +
                             " moves did not come to rest within " + std::to_string(kMoveFrameLimit) +
                             " frames";
                    stopped_ = true;
                }
            }
            if (stopped_ || isStill || s.outcome != rules::Outcome::Playing)
                break;
            rules::tick(s, timing_);
        }
        arrivals_[id].points = static_cast<long>(pointArrival_.size()) - arrivals_[id].firstPoint;
        s = rules::LevelState{}; // the layer's states are kept only until they are searched
        if (stopped_)
            return;
    }
}

long Search::resolve(std::uint32_t target) const {
    const Arrival& a = arrivals_[target];
    if (a.won)
        return kWin;
    return a.points > 0 ? a.firstPoint : a.continuation;
}

void Search::computeDistances() {
    const std::size_t n = pointArrival_.size();
    distance_.assign(n, kNoWin);
    ownDistance_.assign(n, kNoWin);
    edgeStart_.push_back(static_cast<std::uint32_t>(edges_.size()));
    auto after = [this](long target) -> int {
        if (target == kWin)
            return 1;
        if (target < 0 || distance_[static_cast<std::size_t>(target)] == kNoWin)
            return kNoWin;
        return std::min<int>(kNoWin, distance_[static_cast<std::size_t>(target)] + 1);
    };
    // Each pass carries the distances one move further back; a wait carries them back for free.
    for (bool changed = true; changed;) {
        changed = false;
        for (std::size_t i = arrivals_.size(); i-- > 0;) {
            const Arrival& a = arrivals_[i];
            if (a.won || a.points == 0)
                continue;
            int best = a.continuation >= 0 ? distance_[static_cast<std::size_t>(a.continuation)] : kNoWin;
            for (long p = a.firstPoint + a.points; p-- > a.firstPoint;) {
                int own = kNoWin;
                for (std::uint32_t e = edgeStart_[static_cast<std::size_t>(p)];
                     e < edgeStart_[static_cast<std::size_t>(p) + 1]; ++e)
                    own = std::min(own, after(resolve(edges_[e])));
                ownDistance_[static_cast<std::size_t>(p)] = static_cast<std::uint8_t>(own);
                best = std::min(best, own);
                if (best < distance_[static_cast<std::size_t>(p)]) {
                    distance_[static_cast<std::size_t>(p)] = static_cast<std::uint8_t>(best);
                    changed = true;
                }
            }
        }
    }
}

void Search::buildLine(Report& report) const {
    std::vector<LineMove> reversed;
    for (long id = wonArrival_; id > 0;) {
        const Arrival& a = arrivals_[static_cast<std::size_t>(id)];
        const long from = a.parentPoint;
        const Arrival& parent = arrivals_[pointArrival_[static_cast<std::size_t>(from)]];
        LineMove move;
        move.cells.assign(pathPool_.begin() + a.pathAt, pathPool_.begin() + a.pathAt + a.pathCells);
        const long cells = static_cast<long>(move.cells.size());
        // The finger presses on the hero `cells` frames before it lifts; a level that stands still
        // is drawn at once, and a state on a cycle comes back as often as the path needs.
        long framesAtRest = parent.restFrames + from - parent.firstPoint;
        if (parent.still)
            framesAtRest = std::max(cells, parent.restFrames);
        else if (parent.cycleStart >= 0 && from - parent.firstPoint >= parent.cycleStart)
            while (framesAtRest < cells)
                framesAtRest += parent.cycleLength;
        move.waitFrames = static_cast<int>(std::max(0L, framesAtRest - cells));
        reversed.push_back(move);
        id = pointArrival_[static_cast<std::size_t>(from)];
    }
    report.line.assign(reversed.rbegin(), reversed.rend());
}

void Search::countMoveSets(Report& report) const {
    // Sets of commit points that the same moves so far reach, grouped by the grid each next move
    // leaves: two lines are one set of moves when their grids agree move by move.
    long total = 0;
    std::vector<std::pair<std::vector<long>, int>> work{{{0}, distance_.empty() ? kNoWin : distance_[0]}};
    while (!work.empty() && total < kMoveSetCap) {
        auto [from, d] = std::move(work.back());
        work.pop_back();
        std::map<std::uint64_t, std::set<long>> byBoard;
        std::set<long> waited;
        for (long start : from) {
            // The wait from each point, as long as it keeps the distance.
            for (long p = start; p >= 0 && distance_[static_cast<std::size_t>(p)] == d;) {
                if (!waited.insert(p).second)
                    break;
                if (ownDistance_[static_cast<std::size_t>(p)] == d)
                    for (std::uint32_t e = edgeStart_[static_cast<std::size_t>(p)];
                         e < edgeStart_[static_cast<std::size_t>(p) + 1]; ++e) {
                        const long t = resolve(edges_[e]);
                        const bool onLine =
                            d == 1 ? t == kWin : t >= 0 && distance_[static_cast<std::size_t>(t)] == d - 1;
                        if (onLine)
                            byBoard[arrivals_[edges_[e]].board].insert(t);
                    }
                const Arrival& a = arrivals_[pointArrival_[static_cast<std::size_t>(p)]];
                p = p + 1 < a.firstPoint + a.points ? p + 1 : a.continuation;
            }
        }
        for (auto& [board, targets] : byBoard) {
            if (d == 1)
                ++total;
            else
                work.emplace_back(std::vector<long>(targets.begin(), targets.end()), d - 1);
        }
    }
    report.optimalMoveSets = std::min(total, kMoveSetCap);
    report.moveSetsCapped = total >= kMoveSetCap;
}

void Search::countBoards(Report& report) const {
    std::unordered_map<std::uint64_t, bool> alive;
    for (const Arrival& a : arrivals_) {
        if (a.won || a.points == 0)
            continue;
        bool any = false;
        for (long p = a.firstPoint; p < a.firstPoint + a.points; ++p)
            any = any || distance_[static_cast<std::size_t>(p)] != kNoWin;
        alive[a.board] = alive[a.board] || any;
    }
    report.boards = static_cast<long>(alive.size());
    report.deadBoards =
        static_cast<long>(std::count_if(alive.begin(), alive.end(), [](const auto& e) { return !e.second; }));
}

Report Search::run() {
    Report report;
    arrivals_.assign(1, Arrival{});
    arrivals_[0].board = boardKey(start_);
    arrivals_[0].place = placeKey(start_);
    ends_.emplace(stateKey(start_), 0);
    std::vector<std::pair<std::uint32_t, rules::LevelState>> layer{{0, start_}}, next;
    int moves = 0;
    for (; !layer.empty(); ++moves) {
        next.clear();
        searchLayer(layer, next, moves);
        if (stopped_)
            break;
        report.searchedMoves = moves + 1;
        if (wonAt_ >= 0 && !limits_.wholeTree)
            break;
        layer.swap(next);
    }
    report.complete = !stopped_ && layer.empty();
    if (wonAt_ >= 0) {
        report.minimum = wonAt_;
        report.searchedMoves = std::max(report.searchedMoves, wonAt_);
        buildLine(report);
        report.line = polishLine(start_, std::move(report.line), timing_);
    }
    report.states = static_cast<long>(pointArrival_.size());
    report.moves = moves_;
    report.fault = fault_;
    if (report.complete && limits_.wholeTree) {
        computeDistances();
        countMoveSets(report);
        countBoards(report);
    }
    return report;
}

std::unordered_map<Key, int, KeyHash> Search::fewestByPlace() const {
    std::unordered_map<Key, int, KeyHash> fewest;
    if (distance_.empty())
        return fewest;
    for (const Arrival& a : arrivals_) {
        if (a.won || a.points == 0)
            continue;
        int best = kNoWinFrom;
        for (long p = a.firstPoint; p < a.firstPoint + a.points; ++p)
            if (distance_[static_cast<std::size_t>(p)] != kNoWin)
                best = std::min<int>(best, distance_[static_cast<std::size_t>(p)]);
        const auto [found, fresh] = fewest.emplace(a.place, best);
        if (!fresh)
            found->second = std::min(found->second, best);
    }
    return fewest;
}

long Search::pointOf(const Key& key) const {
    const long* found = points_.find(key);
    return found ? *found : -1;
}

int Search::distanceAt(long point) const {
    const std::uint8_t d = distance_[static_cast<std::size_t>(point)];
    return d == kNoWin ? -1 : d;
}

int Search::ownDistanceAt(long point) const {
    const std::uint8_t d = ownDistance_[static_cast<std::size_t>(point)];
    return d == kNoWin ? -1 : d;
}

int Search::distanceAfterMove(const rules::LevelState& end) const {
    const std::uint32_t* found = ends_.find(stateKey(end));
    if (!found || distance_.empty())
        return -2;
    const long t = resolve(*found);
    if (t == kWin)
        return 0;
    return t < 0 ? -1 : distanceAt(t);
}

int Search::movesToWin(const rules::LevelState& state, int framesAtRest) const {
    const long point = distance_.empty() ? -1 : pointOf(restKey(state, framesAtRest));
    if (point < 0)
        return -2;
    const int d = distanceAt(point);
    return d >= 0 && state.usedSteps + d <= state.stepLimit() ? d : -1;
}

} // namespace solve
