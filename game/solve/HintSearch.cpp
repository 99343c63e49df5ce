#include "game/solve/HintSearch.h"

#include "game/solve/Moves.h"

namespace solve {

StillLines::StillLines(const rules::LevelState& from, const rules::Timing& timing, StillMoves& moves,
                       long maxStates)
    : timing_(timing), maxStates_(maxStates), moves_(moves),
      byPlace_(!moves.walkEnds() && noGuardActs(from)) {
    rules::LevelState start = from;
    settle(start, timing_);
    start.snapshots.clear(); // only the undo prop reads them, and the search plays without props
    ends_.emplace(stateKey(from), 0);
    index_.emplace(filedKey(start), 0);
    nodes_.push_back(Node{});
    layer_.emplace_back(0, std::move(start));
}

// Where no guard acts, the way the hero faces at rest, its figure and the cell a refusal left in
// its `next` change nothing but the figure after the next step (which sets them all), so states
// that differ only in them are as many moves from a win, by the same moves: they are filed as one.
Key StillLines::filedKey(rules::LevelState& rest) const {
    if (!byPlace_)
        return stateKey(rest);
    const rules::Hero hero = rest.hero;
    const rules::CellBox& box = rest.shape->boxes[static_cast<std::size_t>(hero.cell)];
    rest.hero.next = hero.cell;
    rest.hero.action = kHeroNone;
    rest.hero.direction = 0;
    rest.hero.x = static_cast<float>(box.x);
    rest.hero.y = static_cast<float>(box.y);
    const Key key = stateKey(rest);
    rest.hero = hero;
    return key;
}

void StillLines::expand(int node, rules::LevelState& s) {
    const long looked = moves_.stepsLooked();
    ++expanded_;
    ++handed_; // a state with no move is work too
    if (!canStartMove(s))
        return;
    if (!standsStill(s, timing_) || (!moves_.walkEnds() && !noGuardActs(s))) {
        // The level moves again (the guards' freeze has run out): its waits are not searched here;
        // or a guard acts, where the walks must be searched as moves of their own.
        result_ = Result::Capped;
        return;
    }
    moves_.forEachMove(s, [&](const MoveEnd& end) {
        ++handed_;
        if (end.state.outcome == rules::Outcome::Lost)
            return;
        Edge edge;
        edge.from = node;
        edge.pathAt = static_cast<std::uint32_t>(pathPool_.size());
        edge.pathCells = static_cast<std::uint32_t>(end.cells.size());
        if (end.state.outcome == rules::Outcome::Won) {
            fewest_ = depth_ + 1;
        } else {
            const auto [found, fresh] = ends_.emplace(end.key, -1);
            if (fresh) {
                // Past the layer of the first win no state is needed any more.
                if (fewest_ >= 0) {
                    ends_.erase(found);
                    return;
                }
                rules::LevelState next = end.state;
                settle(next, timing_);
                next.snapshots.clear();
                next.usedSteps = end.movesUsed;
                next.stars = rules::starsFor(*next.shape, next.usedSteps, false);
                const auto [filed, freshRest] =
                    index_.emplace(filedKey(next), static_cast<int>(nodes_.size()));
                found->second = filed->second;
                if (freshRest) {
                    nodes_.push_back(Node{depth_ + 1, -1});
                    nextLayer_.emplace_back(filed->second, std::move(next));
                }
            }
            // A state reached sooner (or in this layer) is no step on a shortest line from here.
            if (found->second < 0 || nodes_[static_cast<std::size_t>(found->second)].depth != depth_ + 1)
                return;
            edge.to = found->second;
        }
        pathPool_.insert(pathPool_.end(), end.cells.begin(), end.cells.end());
        edges_.push_back(edge);
    });
    looked_ += moves_.stepsLooked() - looked;
}

StillLines::Result StillLines::advance(long budget) {
    for (const long until = work() + budget; result_ == Result::Searching && work() < until;) {
        if (layerAt_ == layer_.size()) {
            if (fewest_ >= 0) {
                markShortestLines();
                result_ = Result::Found;
            } else if (nextLayer_.empty()) {
                result_ = Result::NoWin;
            } else {
                layer_.swap(nextLayer_);
                nextLayer_.clear();
                layerAt_ = 0;
                ++depth_;
            }
            continue;
        }
        if (static_cast<long>(nodes_.size()) >= maxStates_) {
            result_ = Result::Capped;
            break;
        }
        auto& [node, state] = layer_[layerAt_++];
        expand(node, state);
        if (result_ != Result::Searching)
            break;
        state = rules::LevelState{}; // a layer's states are kept only until they are expanded
    }
    if (result_ != Result::Searching) {
        layer_.clear();
        nextLayer_.clear();
    }
    return result_;
}

// Edges were added layer by layer, so walking them backwards meets every edge out of a deeper
// state before any edge into it.
void StillLines::markShortestLines() {
    for (std::size_t e = edges_.size(); e-- > 0;) {
        const Edge& edge = edges_[e];
        Node& from = nodes_[static_cast<std::size_t>(edge.from)];
        const bool onLine =
            edge.to < 0 ? from.depth + 1 == fewest_ : nodes_[static_cast<std::size_t>(edge.to)].next >= 0;
        if (onLine)
            from.next = static_cast<int>(e); // the earliest such edge: the first move drawn
    }
}

bool StillLines::nextMove(const rules::LevelState& rest, int& moves, std::vector<int>& cells) const {
    if (result_ != Result::Found)
        return false;
    rules::LevelState s = rest;
    settle(s, timing_);
    s.snapshots.clear();
    const auto found = index_.find(filedKey(s));
    if (found == index_.end())
        return false;
    const Node& node = nodes_[static_cast<std::size_t>(found->second)];
    if (node.next < 0)
        return false;
    const Edge& edge = edges_[static_cast<std::size_t>(node.next)];
    moves = fewest_ - node.depth;
    cells.assign(pathPool_.begin() + edge.pathAt, pathPool_.begin() + edge.pathAt + edge.pathCells);
    return true;
}

} // namespace solve
