#include "game/solve/Relaxed.h"

#include "game/solve/Moves.h"

#include <algorithm>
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
    : relaxedTiming_(timing) {
    if (!start.guards.empty() && !start.shape->boxesByKind[cell::kIceBox - 2].empty()) {
        fault_ = "a guard may stop a sliding ice box, which no path does without it";
        return;
    }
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
    Limits limits;
    limits.maxStates = maxStates;
    limits.wholeTree = true;
    Search search(from, relaxedTiming_, limits);
    const Report report = search.run();
    states_ = report.states;
    if (!report.complete) {
        fault_ = "the search without guards and spikes did not finish: " + report.fault;
        return;
    }
    fewest_ = report.minimum;
    fewestByPlace_ = search.fewestByPlace();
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

namespace {

class LineFinder {
public:
    LineFinder(const RelaxedBound& bound, const rules::Timing& timing, int moves, long plays)
        : bound_(bound), timing_(timing), moves_(moves), plays_(plays), still_(bound.relaxedTiming()) {}

    RealLine run(const rules::LevelState& start) {
        RealLine result;
        result.found = search(start, 0);
        result.plays = played_;
        if (result.found)
            result.line = line_;
        return result;
    }

private:
    // From `s`, at rest after `used` moves: the relaxed level's moves that keep a win within the
    // moves left, each drawn at every frame of the wait in turn.
    bool search(const rules::LevelState& s, int used) {
        const int left = moves_ - used;
        if (left <= 0 || bound_.boundAt(s) > left || exhausted_)
            return false;
        Key key = stateKey(s);
        key.a ^= static_cast<std::uint64_t>(used + 1) * 0x9e3779b97f4a7c15ull;
        if (!tried_.insert(key).second)
            return false;
        std::vector<std::pair<int, std::vector<int>>> paths; // by the bound they leave
        still_.forEachMove(bound_.relaxed(s), [&](const MoveEnd& end) {
            if (end.state.outcome == rules::Outcome::Lost)
                return;
            const int after = end.state.outcome == rules::Outcome::Won ? 0 : bound_.boundAt(end.state);
            if (after + 1 <= left)
                paths.emplace_back(after, end.cells);
        });
        std::stable_sort(paths.begin(), paths.end(),
                         [](const auto& x, const auto& y) { return x.first < y.first; });
        // Every state the wait passes: up to the end of its first cycle, or until the play ends.
        int cycleLength = 0;
        const int toCycle = framesToCycle(s, timing_, cycleLength);
        const int waits = toCycle >= 0 ? toCycle + std::max(cycleLength, 1) : kCycleSearchFrames;
        for (const auto& [after, cells] : paths) {
            const int n = static_cast<int>(cells.size());
            rules::LevelState w = s;
            for (int frame = 0; frame < waits + n && w.outcome == rules::Outcome::Playing; ++frame) {
                if (frame >= n && canStartMove(w)) {
                    if (++played_ > plays_) {
                        exhausted_ = true;
                        return false;
                    }
                    rules::LevelState end = w;
                    if (playPath(end, cells, timing_) && end.outcome != rules::Outcome::Lost) {
                        line_.push_back(LineMove{frame - n, cells});
                        if (end.outcome == rules::Outcome::Won)
                            return true;
                        settle(end, timing_);
                        if (end.outcome == rules::Outcome::Playing && search(end, used + 1))
                            return true;
                        line_.pop_back();
                        if (exhausted_)
                            return false;
                    }
                }
                rules::tick(w, timing_);
            }
        }
        return false;
    }

    const RelaxedBound& bound_;
    const rules::Timing& timing_;
    int moves_;
    long plays_;
    long played_ = 0;
    bool exhausted_ = false;
    StillMoves still_;
    std::unordered_set<Key, KeyHash> tried_;
    std::vector<LineMove> line_;
};

} // namespace

RealLine realLineWithin(const RelaxedBound& bound, const rules::LevelState& start,
                        const rules::Timing& timing, int moves, long plays) {
    if (!bound.holds())
        return {};
    return LineFinder(bound, timing, moves, plays).run(start);
}

} // namespace solve
