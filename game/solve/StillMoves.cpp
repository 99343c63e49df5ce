#include "game/solve/StillMoves.h"

#include <array>
#include <deque>
#include <memory>

namespace solve {

namespace {

// A step played in the rules (its frames, and the walk's look beyond) takes about as long as twenty
// looked up (measured on the shipped levels).
constexpr long kPlayedStepWork = 20;

} // namespace

bool standsStill(const rules::LevelState& s, const rules::Timing& timing) {
    rules::LevelState later = s;
    rules::tick(later, timing);
    return stateKey(later) == stateKey(s);
}

bool noGuardActs(const rules::LevelState& s) {
    return s.guards.empty() || !s.guardsActive;
}

rules::LevelState heroStandingAt(const rules::LevelState& s, int id) {
    rules::LevelState t = s;
    rules::Cell& from = t.cells[static_cast<std::size_t>(t.hero.cell)];
    if (from.base == cell::kHero)
        from.base = cell::kFloor;
    from.top = cell::kNothingOnTop;
    rules::Cell& to = t.cells[static_cast<std::size_t>(id)];
    if (to.base == cell::kFloor) {
        to.base = cell::kHero;
        to.top = cell::kNothingOnTop;
    } else {
        to.top = cell::kHero;
    }
    const rules::CellBox& box = t.shape->boxes[static_cast<std::size_t>(id)];
    t.hero.cell = t.hero.next = id;
    t.hero.x = static_cast<float>(box.x);
    t.hero.y = static_cast<float>(box.y);
    t.usedSteps = 0;
    t.stars = 3;
    t.snapshots.clear();
    return t;
}

namespace {

bool sameGrid(const rules::LevelState& a, const rules::LevelState& b) {
    const int n = a.shape->cellCount();
    for (int i = 0; i < n; ++i)
        if (!(a.cells[static_cast<std::size_t>(i)] == b.cells[static_cast<std::size_t>(i)]))
            return false;
    if (a.objects.size() != b.objects.size() || a.hasPickup != b.hasPickup || a.cagesLeft != b.cagesLeft)
        return false;
    // A plate's figure follows the hero's cell every frame, and no rule reads it: a step off a
    // plate leaves the grid as the hero standing on the next cell has it.
    std::vector<rules::Object> objects = a.objects;
    for (int plate : a.shape->plates)
        objects[static_cast<std::size_t>(plate)].action = b.objects[static_cast<std::size_t>(plate)].action;
    return objects == b.objects;
}

// Floor with nothing on it, no guard in it or about to enter it.
bool bareFloor(const rules::LevelState& s, int id) {
    const rules::Cell& c = s.cells[static_cast<std::size_t>(id)];
    if (c.base != cell::kFloor || c.top != cell::kNothingOnTop)
        return false;
    for (const rules::Guard& g : s.guards)
        if (g.cell == id || g.next == id || g.trailTarget == id)
            return false;
    return true;
}

// A walk from `id` into `next` that goes on over bare floor, as walksOnFrom tells without playing it.
bool walksOnOverBareFloor(const rules::LevelState& s, int id, int next) {
    if (!bareFloor(s, next))
        return false;
    for (int d = 0; d < 4; ++d) {
        const int beyond = rules::neighbourCell(*s.shape, next, d);
        if (beyond >= 0 && beyond != id && bareFloor(s, beyond))
            return true;
    }
    return false;
}

} // namespace

// Whether a walk goes on after the step from `id` into `next`, whose one-step move `stopped` ended
// there (a plate, say, ends the move on it and leaves the grid as it found it): played as a path
// on to each further cell in turn, the walk goes on when one of them does not end as `stopped`.
// Where no further cell can be entered, no walk goes on through `next` anyway.
//
//
// From bare floor into bare floor that no guard stands on or is about to enter, the walk plainly goes
// on: nothing happens as the hero arrives on bare floor, and the rules stop a walk into floor only
// where a guard is about to enter the cell; the hero then stops in the cell beyond, not in `next`.
// So that case is answered without playing it.
bool StillMoves::walksOnFrom(const rules::LevelState& standing, int id, int next,
                             const rules::LevelState& stopped) const {
    if (walksOnOverBareFloor(standing, id, next))
        return true;
    for (int d = 0; d < 4; ++d) {
        const int beyond = rules::neighbourCell(*standing.shape, next, d);
        if (beyond < 0 || beyond == id ||
            cell::neverOnPath(standing.cells[static_cast<std::size_t>(beyond)].base))
            continue;
        rules::LevelState probe = standing;
        if (playPath(probe, {id, next, beyond}, timing_) &&
            !(probe.hero.cell == next && probe.hero.next == next && stateKey(probe) == stateKey(stopped)))
            return true;
    }
    return false;
}

const StillMoves::Step& StillMoves::stepFrom(const rules::LevelState& rest, const Key& grid, int id,
                                             int arrived, int d) {
    // Some steps keep the figure the hero had (the switch, a box at the grid's edge): on the way,
    // that is the run in the way it came; at the start, the figure it stands in.
    const int action = arrived >= 0 ? static_cast<int>(kHeroRun) : rest.hero.action;
    const int direction = arrived >= 0 ? arrived : rest.hero.direction;
    Key key = grid;
    key.a ^= (static_cast<std::uint64_t>(id) << 32 | static_cast<std::uint32_t>(direction)) *
             0x9e3779b97f4a7c15ull;
    key.b ^= (static_cast<std::uint64_t>(action + 16) << 16 | static_cast<std::uint64_t>(arrived + 2) << 8 |
              static_cast<std::uint64_t>(d)) *
             0xc2b2ae3d27d4eb4full;
    if (const std::uint32_t* found = stepAt_.find(key))
        return steps_[*found];
    stepsLooked_ += kPlayedStepWork;
    rules::LevelState standing = heroStandingAt(rest, id);
    standing.hero.action = action;
    standing.hero.direction = direction;
    const int next = rules::neighbourCell(*rest.shape, id, d);
    Step step;
    auto end = std::make_unique<rules::LevelState>(standing);
    if (!playPath(*end, {id, next}, timing_)) {
        step.ended = false;
    } else {
        const rules::LevelState& e = *end;
        step.key = stateKey(e);
        step.crossed = e.hero.cell == next && !e.heroIsLosing() && e.outcome != rules::Outcome::Lost &&
                       sameGrid(e, heroStandingAt(standing, next)) && walksOnFrom(standing, id, next, e);
        // Without the walks' own ends, a walk that goes on is never handed on, nor a step that
        // loses (at once, or dying with no move left): their ends are let go.
        const bool lost =
            !walkEnds_ &&
            (e.outcome == rules::Outcome::Lost ||
             (e.outcome == rules::Outcome::Playing && e.heroIsLosing() && lostWithoutAMove(e, timing_)));
        if (walkEnds_ || (!step.crossed && !lost) || e.outcome == rules::Outcome::Won)
            step.end = std::move(end);
    }
    stepAt_.emplace(key, static_cast<std::uint32_t>(steps_.size()));
    steps_.push_back(std::move(step));
    return steps_.back();
}

bool StillMoves::forEachMove(const rules::LevelState& rest, const MoveSink& sink) {
    if (!canStartMove(rest))
        return true;
    const rules::LevelShape& shape = *rest.shape;
    const int n = shape.cellCount();
    // How the hero reached each cell it walks through, by the direction it arrived (4: the start):
    // the cell before times 5 plus how that one was reached. A cell is walked into at most once
    // from each direction.
    constexpr int kStart = 4;
    std::vector<std::array<int, 5>> cameFrom(static_cast<std::size_t>(n));
    for (auto& c : cameFrom)
        c.fill(-2);
    std::deque<std::pair<int, int>> walk{{rest.hero.cell, kStart}};
    cameFrom[static_cast<std::size_t>(rest.hero.cell)][kStart] = -1;
    std::unordered_map<Key, bool, KeyHash> ended;
    std::vector<int> cells;
    const bool lastMove = rest.usedSteps + 1 >= rest.stepLimit();
    const Key grid = gridKey(rest);
    while (!walk.empty()) {
        const auto [at, arrived] = walk.front();
        walk.pop_front();
        for (int d = 0; d < 4; ++d) {
            const int next = rules::neighbourCell(shape, at, d);
            if (next < 0 || cell::neverOnPath(rest.cells[static_cast<std::size_t>(next)].base) ||
                (arrived != kStart && d == dir::opposite(arrived)))
                continue;
            ++stepsLooked_;
            // A walk into bare floor that goes on leaves the grid as it found it, the hero in
            // `next`: without the walks' own ends it is told from `rest` alone (which differs from
            // the hero standing in `at` only in the cells the hero leaves and enters, and the cell
            // the hero stands on in `rest` is never bare floor there, so it is only played more).
            const Step* step = nullptr;
            if (walkEnds_ || !walksOnOverBareFloor(rest, at, next)) {
                step = &stepFrom(rest, grid, at, arrived == kStart ? -1 : arrived, d);
                if (!step->ended)
                    return false;
            }
            const bool crossed = !step || step->crossed;
            if (crossed && cameFrom[static_cast<std::size_t>(next)][static_cast<std::size_t>(d)] == -2) {
                cameFrom[static_cast<std::size_t>(next)][static_cast<std::size_t>(d)] = at * 5 + arrived;
                walk.emplace_back(next, d);
            }
            // Without the walks' own ends, a walk the hero could go on with is not handed on (but
            // one that ends on the exit: it wins where the move ends).
            if (!step || !step->end)
                continue;
            const bool won = step->end->outcome == rules::Outcome::Won;
            if (lastMove && !won)
                continue; // the move uses the last step and does not win: the play is lost
            // The step limits came along from `rest`; only the moves used differ.
            if (!ended.emplace(step->key, true).second)
                continue;
            // The path back through the cells the walk came from.
            cells.assign(1, next);
            for (int c = at, via = arrived;;) {
                cells.push_back(c);
                const int before = cameFrom[static_cast<std::size_t>(c)][static_cast<std::size_t>(via)];
                if (before < 0)
                    break;
                c = before / 5;
                via = before % 5;
            }
            std::vector<int> path(cells.rbegin(), cells.rend());
            sink(MoveEnd{*step->end, path, step->key, rest.usedSteps + 1});
        }
    }
    return true;
}

} // namespace solve
