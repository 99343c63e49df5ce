#include "game/solve/Moves.h"

#include "game/solve/StateKey.h"

namespace solve {

namespace {

bool walking(const rules::LevelState& s) {
    for (const rules::Timer& t : s.timers)
        if (t.kind == rules::Timer::kHeroWalk && !t.removed)
            return true;
    return false;
}

// Which cells a path may enter, as the grid stands when the finger lifts: all that a walk's
// branches read of the grid the path was drawn on.
Key enterableCells(const rules::LevelState& s) {
    Key bits;
    for (int id = 0; id < s.shape->cellCount(); ++id)
        if (!cell::neverOnPath(s.cells[static_cast<std::size_t>(id)].base))
            (id < 64 ? bits.a : bits.b) |= 1ull << (id % 64);
    return bits;
}

class MoveTree {
public:
    MoveTree(const rules::LevelState& rest, const rules::Timing& timing, int maxCells, const MoveSink& sink,
             WalksPlayed* played)
        : rest_(rest), timing_(timing), maxCells_(maxCells), sink_(sink), played_(played ? *played : seen_),
          drawnOn_(enterableCells(rest)) {}

    bool run() {
        if (maxCells_ < 2 || !canStartMove(rest_))
            return true;
        const int from = rest_.hero.cell;
        for (int d = 0; d < 4; ++d) {
            const int next = rules::neighbourCell(*rest_.shape, from, d);
            if (!enterable(next))
                continue;
            rules::LevelState s = rest_;
            if (rules::beginMove(s, {rules::PathStep{next, d}}) != rules::Refusal::None)
                continue;
            cells_ = {from, next};
            if (!play(std::move(s)))
                return false;
        }
        return true;
    }

private:
    // Never into a cell no path enters, as the grid stood when the finger lifted (drawnOn_).
    bool enterable(int id) const {
        return id >= 0 && ((id < 64 ? drawnOn_.a : drawnOn_.b) >> (id % 64) & 1u) != 0;
    }

    // Plays on from a state under way; at each step the hero starts towards the path's last cell,
    // the path may stop there or go on to a neighbour.
    bool play(rules::LevelState s) {
        for (long frame = 0; frame < kMoveFrameLimit; ++frame) {
            const bool stepDue = s.stepPending;
            rules::tick(s, timing_);
            if (stepDue && walking(s) && s.pathIndex + 1 == static_cast<int>(s.path.size())) {
                // What the hero has walked no rule reads again: only the step under way is kept.
                const rules::PathStep step = s.path.back();
                s.path.assign(1, step);
                s.pathIndex = 0;
                Key walk = stateKey(s);
                walk.a ^= drawnOn_.a * 0x9e3779b97f4a7c15ull;
                walk.b ^= drawnOn_.b;
                // A walk played on before with at least as many cells left to draw has handed on
                // every end this one can reach.
                // A walk with no limit on its length can always take every cell it likes.
                const int cellsLeft = maxCells_ == kAnyPathLength
                                          ? kAnyPathLength
                                          : maxCells_ - static_cast<int>(cells_.size());
                if (const auto [found, fresh] = played_.emplace(walk, cellsLeft); !fresh) {
                    if (*found >= cellsLeft)
                        return true;
                    *found = cellsLeft;
                }
                if (static_cast<int>(cells_.size()) < maxCells_)
                    for (int d = 0; d < 4; ++d) {
                        const int next = rules::neighbourCell(*s.shape, step.cell, d);
                        if (d == dir::opposite(step.direction) || !enterable(next))
                            continue;
                        rules::LevelState longer = s;
                        longer.path.push_back(rules::PathStep{next, d});
                        cells_.push_back(next);
                        const bool ok = play(std::move(longer));
                        cells_.pop_back();
                        if (!ok)
                            return false;
                    }
            }
            if (moveOver(s)) {
                rules::tick(s, timing_); // the frame that reports a win or a loss
                sink_(MoveEnd{s, cells_, stateKey(s), s.usedSteps});
                return true;
            }
        }
        return false;
    }

    const rules::LevelState& rest_;
    const rules::Timing& timing_;
    int maxCells_;
    const MoveSink& sink_;
    std::vector<int> cells_;
    WalksPlayed seen_;
    WalksPlayed& played_;
    Key drawnOn_;
};

} // namespace

bool canStartMove(const rules::LevelState& s) {
    rules::DrawnPath press;
    return rules::pressOnHero(s, press);
}

bool moveOver(const rules::LevelState& s) {
    return s.outcome != rules::Outcome::Playing || (s.canDraw && !s.stepPending);
}

bool forEachMove(const rules::LevelState& rest, const rules::Timing& timing, int maxCells,
                 const MoveSink& sink, WalksPlayed* played) {
    return MoveTree(rest, timing, maxCells, sink, played).run();
}

bool lostWithoutAMove(const rules::LevelState& end, const rules::Timing& timing) {
    rules::LevelState s = end;
    for (long frame = 0; frame < kMoveFrameLimit; ++frame) {
        if (s.outcome != rules::Outcome::Playing)
            return s.outcome == rules::Outcome::Lost;
        if (canStartMove(s))
            return false;
        rules::tick(s, timing);
    }
    return false;
}

int settle(rules::LevelState& s, const rules::Timing& timing) {
    int frames = 0;
    for (; frames < kMoveFrameLimit && s.outcome == rules::Outcome::Playing && !rules::idle(s); ++frames)
        rules::tick(s, timing);
    return frames;
}

bool playPath(rules::LevelState& s, const std::vector<int>& cells, const rules::Timing& timing) {
    if (rules::beginMoveThrough(s, cells) != rules::Refusal::None)
        return false;
    // As the search plays a path: kMoveFrameLimit from the start of its last step.
    const long limit = kMoveFrameLimit * static_cast<long>(cells.size());
    for (long frame = 0; frame < limit; ++frame) {
        rules::tick(s, timing);
        if (moveOver(s)) {
            rules::tick(s, timing);
            return true;
        }
    }
    return false;
}

} // namespace solve
