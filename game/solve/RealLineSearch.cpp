#include "game/solve/RealLineSearch.h"

#include "game/solve/Moves.h"

#include <algorithm>
#include <limits>

namespace solve {

RealLineSearch::RealLineSearch(const RelaxedBound& bound, const rules::LevelState& start,
                               const rules::Timing& timing, int moves, long maxPlays)
    : bound_(bound), timing_(timing), moves_(moves), maxPlays_(maxPlays), still_(bound.relaxedTiming()) {
    if (!bound_.holds() || !enter(start, 0))
        result_ = Result::NotFound;
}

// Puts a state at rest on the stack with the relaxed level's moves that keep a win within the
// moves left; false when none can (or it was tried with as many moves used).
bool RealLineSearch::enter(const rules::LevelState& s, int used) {
    const int left = moves_ - used;
    if (left <= 0 || bound_.boundAt(s) > left)
        return false;
    Key key = stateKey(s);
    key.a ^= static_cast<std::uint64_t>(used + 1) * 0x9e3779b97f4a7c15ull;
    if (!tried_.insert(key).second)
        return false;
    Level level;
    level.rest = s;
    level.used = used;
    bound_.forEachMove(still_, bound_.relaxed(s),
                       [&](const std::vector<int>& cells, const rules::LevelState& end) {
                           const int after = end.outcome == rules::Outcome::Won ? 0 : bound_.boundAt(end);
                           if (!level.paths.empty() && level.paths.back().second == cells)
                               level.paths.back().first = std::min(level.paths.back().first, after);
                           else
                               level.paths.emplace_back(after, cells);
                       });
    level.paths.erase(std::remove_if(level.paths.begin(), level.paths.end(),
                                     [left](const auto& p) { return p.first + 1 > left; }),
                      level.paths.end());
    std::stable_sort(level.paths.begin(), level.paths.end(),
                     [](const auto& x, const auto& y) { return x.first < y.first; });
    for (const auto& path : level.paths)
        level.longest = std::max(level.longest, static_cast<int>(path.second.size()));
    level.waiting = s;
    noteMoment(level);
    stack_.push_back(std::move(level));
    return true;
}

// Files the state the wait is in, as framesToCycle does, until one comes back: the paths start
// in every frame up to the end of the wait's first cycle (or until the play ends). The wait is
// followed only as far as the search tries its moments.
void RealLineSearch::noteMoment(Level& level) {
    if (level.waits >= 0)
        return;
    if (level.frame >= kCycleSearchFrames) {
        level.waits = kCycleSearchFrames;
        return;
    }
    const auto [found, fresh] = level.seenAt.emplace(stateKey(level.waiting), level.frame);
    if (!fresh) {
        level.waits = found->second + std::max(level.frame - found->second, 1);
        level.seenAt.clear();
    }
}

RealLineSearch::Result RealLineSearch::advance(long budget) {
    for (long done = 0; result_ == Result::Searching && done < budget;) {
        if (stack_.empty()) {
            result_ = Result::NotFound;
            break;
        }
        Level& top = stack_.back();
        if (top.paths.empty() || (top.waits >= 0 && top.frame >= top.waits + top.longest) ||
            top.waiting.outcome != rules::Outcome::Playing) {
            stack_.pop_back();
            if (!line_.empty())
                line_.pop_back(); // the move that led here
            continue;
        }
        if (top.pathAt == top.paths.size() || !canStartMove(top.waiting)) {
            rules::tick(top.waiting, timing_); // the next moment
            ++top.frame;
            top.pathAt = 0;
            noteMoment(top);
            if (++ticks_ % kWaitFrames == 0)
                ++done;
            continue;
        }
        const std::vector<int>& cells = top.paths[top.pathAt++].second;
        const int n = static_cast<int>(cells.size());
        const int frame = top.frame;
        if (frame < n || (top.waits >= 0 && frame >= top.waits + n))
            continue; // drawn from before the rest, or at a moment its first cycle has had already
        ++done;
        if (++plays_ > maxPlays_) {
            result_ = Result::NotFound;
            break;
        }
        rules::LevelState end = top.waiting;
        const int used = top.used + 1; // `top` may move when the stack grows
        if (!playPath(end, cells, timing_) || end.outcome == rules::Outcome::Lost)
            continue;
        line_.push_back(LineMove{frame - n, cells});
        if (end.outcome == rules::Outcome::Won) {
            result_ = Result::Found;
            break;
        }
        settle(end, timing_);
        if (end.outcome == rules::Outcome::Playing && enter(end, used)) {
            done += kEnterWork;
            continue;
        }
        line_.pop_back();
    }
    if (result_ != Result::Searching)
        stack_.clear();
    return result_;
}

RealLine realLineWithin(const RelaxedBound& bound, const rules::LevelState& start,
                        const rules::Timing& timing, int moves, long plays) {
    RealLineSearch search(bound, start, timing, moves, plays);
    search.advance(std::numeric_limits<long>::max());
    RealLine result;
    result.found = search.result() == RealLineSearch::Result::Found;
    result.plays = search.plays();
    if (result.found)
        result.line = search.line();
    return result;
}

} // namespace solve
