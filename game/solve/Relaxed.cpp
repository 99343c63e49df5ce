#include "game/solve/Relaxed.h"

#include "game/solve/Moves.h"
#include "game/solve/SlideStops.h"

#include <algorithm>
#include <deque>
#include <limits>
#include <unordered_set>
#include <utility>

namespace solve {

namespace {

bool guardTimer(const rules::Timer& t) {
    return t.kind >= rules::Timer::kGuardPatrol && t.kind <= rules::Timer::kGuardLeap;
}

} // namespace

RelaxedBound::RelaxedBound(const rules::LevelState& start, const rules::Timing& timing, long maxStates)
    : relaxedTiming_(timing), routeCells_(guardRouteCells(start)) {
    auto shape = std::make_shared<rules::LevelShape>(*start.shape);
    shape->routes.clear();
    shape->spikes.clear();
    relaxedShape_ = std::move(shape);
    // The spikes stay down for good: they take a pushed box and never rise.
    relaxedTiming_.spikesDownFrames = std::numeric_limits<int>::max();
    const rules::LevelState from = relaxed(start);
    if (!standsStill(from, relaxedTiming_)) {
        fault_ = "the level still moves without its guards and spikes";
        return;
    }
    searchTree(from, maxStates);
}

// Breadth first by moves over the places of the relaxed level (placeKey: the grid and the hero's
// cell), each filed once after the fewest moves that reach it, so its moves are played with the
// most moves left; then the fewest moves to a win from each, carried back along the moves. A place
// decides all that follows in the relaxed level: what else a state at rest holds (the hero's
// figure and facing, the cell a refusal left in its `next`, where a slide last looked) no rule
// reads before the next move sets it.
void RelaxedBound::searchTree(const rules::LevelState& from, long maxStates) {
    constexpr std::uint32_t kWon = std::numeric_limits<std::uint32_t>::max();
    StillMoves still(relaxedTiming_);
    std::unordered_map<Key, std::uint32_t, KeyHash> nodeOf{{placeKey(from), 0}};
    std::vector<Key> places{placeKey(from)};
    std::vector<std::uint32_t> edgeStart, edges; // by node: the nodes its moves lead to, or kWon
    std::unordered_set<std::uint32_t> targets;
    std::vector<rules::LevelState> layer{from}, next;
    const MoveSink sink = [&](const std::vector<int>&, const rules::LevelState& end) {
        std::uint32_t target = kWon;
        if (end.outcome != rules::Outcome::Won) {
            const Key place = placeKey(end);
            const auto [found, fresh] = nodeOf.emplace(place, static_cast<std::uint32_t>(places.size()));
            if (fresh) {
                places.push_back(place);
                next.push_back(end);
            }
            target = found->second;
        }
        if (targets.insert(target).second)
            edges.push_back(target);
    };
    while (!layer.empty()) {
        next.clear();
        for (rules::LevelState& s : layer) {
            edgeStart.push_back(static_cast<std::uint32_t>(edges.size()));
            targets.clear();
            const bool ended = forEachMove(still, s, sink);
            states_ = static_cast<long>(places.size());
            if (!ended) {
                fault_ = "a move without guards and spikes did not come to rest";
                return;
            }
            if (static_cast<long>(places.size()) > maxStates) {
                fault_ = "the search without guards and spikes did not finish: it stopped at " +
                         std::to_string(maxStates) + " places";
                return;
            }
            s = rules::LevelState{}; // a layer's states are kept only until they are searched
        }
        layer.swap(next);
    }
    const std::size_t n = places.size();
    edgeStart.push_back(static_cast<std::uint32_t>(edges.size()));
    // The moves backwards: into each node, from the nodes whose moves lead there.
    std::vector<std::uint32_t> intoStart(n + 1, 0), into(edges.size());
    for (std::uint32_t target : edges)
        if (target != kWon)
            ++intoStart[target + 1];
    for (std::size_t i = 0; i < n; ++i)
        intoStart[i + 1] += intoStart[i];
    std::vector<std::uint32_t> filled(intoStart.begin(), intoStart.end() - 1);
    std::vector<int> distance(n, kNoWinFrom);
    std::deque<std::uint32_t> work;
    for (std::uint32_t u = 0; u < n; ++u)
        for (std::uint32_t e = edgeStart[u]; e < edgeStart[u + 1]; ++e) {
            if (edges[e] != kWon) {
                into[filled[edges[e]]++] = u;
            } else if (distance[u] != 1) {
                distance[u] = 1;
                work.push_back(u);
            }
        }
    while (!work.empty()) {
        const std::uint32_t v = work.front();
        work.pop_front();
        for (std::uint32_t i = intoStart[v]; i < intoStart[v + 1]; ++i)
            if (const std::uint32_t u = into[i]; distance[u] == kNoWinFrom) {
                distance[u] = distance[v] + 1;
                work.push_back(u);
            }
    }
    states_ = static_cast<long>(n);
    fewest_ = distance[0] == kNoWinFrom ? -1 : distance[0];
    for (std::size_t i = 0; i < n; ++i)
        fewestByPlace_.emplace(places[i], distance[i]);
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
    const auto found = fewestByPlace_.find(placeKey(state));
    return found == fewestByPlace_.end() ? 0 : found->second;
}

} // namespace solve
