#include "game/solve/Relaxed.h"

#include "game/solve/Moves.h"
#include "game/solve/SlideStops.h"

#include <algorithm>
#include <deque>
#include <limits>
#include <optional>
#include <unordered_set>
#include <utility>

namespace solve {

namespace {

bool guardTimer(const rules::Timer& t) {
    return t.kind >= rules::Timer::kGuardPatrol && t.kind <= rules::Timer::kGuardLeap;
}

constexpr std::uint32_t kWon = std::numeric_limits<std::uint32_t>::max();

} // namespace

// The breadth-first pass by place between slices: the layer under way and the next, the moves of
// each node found so far.
struct RelaxedBound::Search {
    explicit Search(long cap) : maxStates(cap) {}
    // The steps played, which later places share. They are many small states: letting those of a
    // whole search go at once would take a frame of its own (some 5 microseconds a place searched,
    // near 90 ms on level 19), so a search worked in slices starts afresh after `placesPerSteps`
    // places, letting a millisecond or so of them go in the slice that does it.
    std::optional<StillMoves> still;
    long placesPerSteps = 200;
    long placesWithSteps = 0;
    long maxStates;
    std::vector<std::uint32_t> edgeStart, edges; // by node: the nodes its moves lead to, or kWon
    std::unordered_set<std::uint32_t> targets;
    std::vector<rules::LevelState> layer, next;
    std::size_t at = 0; // the layer's next state to search
};

RelaxedBound::RelaxedBound(const rules::LevelState& start, const rules::Timing& timing, long maxStates)
    : RelaxedBound(start, timing, maxStates, Sliced{}) {
    if (search_)
        search_->placesPerSteps = std::numeric_limits<long>::max(); // let go once, at the end
    while (!advance(std::numeric_limits<long>::max())) {
    }
}

RelaxedBound::RelaxedBound(const rules::LevelState& start, const rules::Timing& timing, long maxStates,
                           Sliced)
    : relaxedTiming_(timing), routeCells_(guardRouteCells(start)) {
    auto shape = std::make_shared<rules::LevelShape>(*start.shape);
    shape->routes.clear();
    shape->spikes.clear();
    relaxedShape_ = std::move(shape);
    // The spikes stay down for good: they take a pushed box and never rise.
    relaxedTiming_.spikesDownFrames = std::numeric_limits<int>::max();
    rules::LevelState from = relaxed(start);
    if (!standsStill(from, relaxedTiming_)) {
        fault_ = "the level still moves without its guards and spikes";
        return;
    }
    search_ = std::make_unique<Search>(maxStates);
    nodeOf_.emplace(placeKey(from), 0);
    search_->layer.push_back(std::move(from));
}

RelaxedBound::~RelaxedBound() = default;

bool RelaxedBound::advance(long moves) {
    if (!search_)
        return true;
    if (!search_->layer.empty())
        searchPlaces(moves);
    else
        passBack();
    return done();
}

// Breadth first by moves over the places of the relaxed level (placeKey: the grid and the hero's
// cell), each filed once after the fewest moves that reach it, so its moves are played with the
// most moves left; then the fewest moves to a win from each, carried back along the moves. A place
// decides all that follows in the relaxed level: what else a state at rest holds (the hero's
// figure and facing, the cell a refusal left in its `next`, where a slide last looked) no rule
// reads before the next move sets it.
void RelaxedBound::searchPlaces(long moves) {
    Search& s = *search_;
    const long until =
        work_ > std::numeric_limits<long>::max() - moves ? std::numeric_limits<long>::max() : work_ + moves;
    const MoveSink sink = [&](const std::vector<int>&, const rules::LevelState& end) {
        ++work_;
        std::uint32_t target = kWon;
        if (end.outcome != rules::Outcome::Won) {
            const auto [found, fresh] =
                nodeOf_.emplace(placeKey(end), static_cast<std::uint32_t>(nodeOf_.size()));
            if (fresh)
                s.next.push_back(end);
            target = found->second;
        }
        if (s.targets.insert(target).second)
            s.edges.push_back(target);
    };
    while (!s.layer.empty() && work_ < until) {
        if (!s.still || s.placesWithSteps == s.placesPerSteps) {
            s.still.emplace(relaxedTiming_);
            s.placesWithSteps = 0;
        }
        ++s.placesWithSteps;
        rules::LevelState& state = s.layer[s.at];
        s.edgeStart.push_back(static_cast<std::uint32_t>(s.edges.size()));
        s.targets.clear();
        const bool ended = forEachMove(*s.still, state, sink);
        states_ = static_cast<long>(nodeOf_.size());
        if (!ended) {
            fault_ = "a move without guards and spikes did not come to rest";
            giveUp();
            return;
        }
        if (states_ > s.maxStates) {
            fault_ = "the search without guards and spikes did not finish: it stopped at " +
                     std::to_string(s.maxStates) + " places";
            giveUp();
            return;
        }
        state = rules::LevelState{}; // a layer's states are kept only until they are searched
        if (++s.at == s.layer.size()) {
            s.layer.swap(s.next);
            s.next.clear();
            s.at = 0;
        }
    }
}

void RelaxedBound::giveUp() {
    search_.reset();
    nodeOf_.clear();
}

// The fewest moves to a win from each place: from the places a move wins from, back along the
// moves into each.
void RelaxedBound::passBack() {
    Search& s = *search_;
    const std::size_t n = nodeOf_.size();
    s.edgeStart.push_back(static_cast<std::uint32_t>(s.edges.size()));
    std::vector<std::uint32_t> intoStart(n + 1, 0), into(s.edges.size());
    for (std::uint32_t target : s.edges)
        if (target != kWon)
            ++intoStart[target + 1];
    for (std::size_t i = 0; i < n; ++i)
        intoStart[i + 1] += intoStart[i];
    std::vector<std::uint32_t> filled(intoStart.begin(), intoStart.end() - 1);
    distance_.assign(n, kNoWinFrom);
    std::deque<std::uint32_t> work;
    for (std::uint32_t u = 0; u < n; ++u)
        for (std::uint32_t e = s.edgeStart[u]; e < s.edgeStart[u + 1]; ++e) {
            if (s.edges[e] != kWon) {
                into[filled[s.edges[e]]++] = u;
            } else if (distance_[u] != 1) {
                distance_[u] = 1;
                work.push_back(u);
            }
        }
    while (!work.empty()) {
        const std::uint32_t v = work.front();
        work.pop_front();
        for (std::uint32_t i = intoStart[v]; i < intoStart[v + 1]; ++i)
            if (const std::uint32_t u = into[i]; distance_[u] == kNoWinFrom) {
                distance_[u] = distance_[v] + 1;
                work.push_back(u);
            }
    }
    states_ = static_cast<long>(n);
    fewest_ = distance_[0] == kNoWinFrom ? -1 : distance_[0];
    search_.reset();
}

bool RelaxedBound::forEachMove(StillMoves& still, const rules::LevelState& rest, const MoveSink& sink) const {
    return still.forEachMove(rest, [&](const MoveEnd& end) {
        if (end.state.outcome == rules::Outcome::Lost)
            return;
        rules::LevelState after = end.state;
        after.usedSteps = end.movesUsed;
        after.stars = rules::starsFor(*after.shape, after.usedSteps, false);
        after.snapshots.clear(); // only the undo prop reads them, and the search plays without props
        settle(after, relaxedTiming_);
        if (after.outcome != rules::Outcome::Lost)
            sink(end.cells, after);
        if (iceSlides(end.state))
            forEachSlideStop(rest, end.cells, relaxedTiming_, routeCells_,
                             [&](const rules::LevelState& stop) {
                                 if (stop.outcome != rules::Outcome::Lost)
                                     sink(end.cells, stop);
                             });
    });
}

rules::LevelState RelaxedBound::relaxed(const rules::LevelState& state) const {
    rules::LevelState r = state;
    r.shape = relaxedShape_;
    r.guards.clear();
    r.timers.erase(std::remove_if(r.timers.begin(), r.timers.end(), guardTimer), r.timers.end());
    r.spikeState = 1;
    r.spikeFrames = 0;
    r.spikeDeadly = false;
    r.spikeAnimationPlaying = false;
    r.spikeAnimationTime = 0;
    r.snapshots.clear();
    return r;
}

int RelaxedBound::boundAt(const rules::LevelState& state) const {
    if (!done())
        return 0;
    const auto found = nodeOf_.find(placeKey(state));
    return found == nodeOf_.end() ? 0 : distance_[found->second];
}

} // namespace solve
