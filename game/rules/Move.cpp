// A drawn path: how a finger builds it, the checks that commit it as one move, and a helper that
// plays a move to its end on a copy.
#include "game/rules/Play.h"

namespace rules {

const char* refusalText(Refusal refusal) {
    switch (refusal) {
    case Refusal::None:
        return "taken";
    case Refusal::Busy:
        return "a move is under way";
    case Refusal::Over:
        return "the play is over";
    case Refusal::EmptyPath:
        return "the path is empty";
    case Refusal::NotFromHero:
        return "the path does not start beside the hero";
    case Refusal::NotAdjacent:
        return "a step does not go to a neighbouring cell";
    case Refusal::NeverOnPath:
        return "a step enters a cell no path enters";
    case Refusal::Reversal:
        return "a step goes straight back";
    }
    return "refused";
}

bool pressOnHero(const LevelState& s, DrawnPath& path) {
    path = DrawnPath{};
    // Once a win or a loss has been reported, or while the hero is dying, no new path starts.
    if (!s.canDraw || s.heroIsLosing() || s.resultReported())
        return false;
    path.from = path.last = s.hero.cell;
    return true;
}

bool dragInto(const LevelState& s, DrawnPath& path, int id) {
    if (path.from < 0 || !s.canDraw || id < 0 || id >= s.shape->cellCount() || id == path.last)
        return false;
    const int d = directionBetween(*s.shape, path.last, id);
    if (d < 0 || neighbourCell(*s.shape, path.last, d) != id ||
        cell::neverOnPath(s.cells[static_cast<std::size_t>(id)].base))
        return false;
    if (!path.steps.empty() && path.steps.back().direction == dir::opposite(d))
        path.steps.pop_back(); // the finger went back: the last step is undone
    else
        path.steps.push_back(PathStep{id, d});
    path.last = id;
    return true;
}

Refusal beginMove(LevelState& s, const std::vector<PathStep>& path, Events* events) {
    if (s.resultReported() || s.heroIsLosing())
        return Refusal::Over;
    if (!s.canDraw)
        return Refusal::Busy;
    if (path.empty())
        return Refusal::EmptyPath;
    static const Timing kTiming;
    Play p(s, kTiming, events);
    int from = s.hero.cell;
    for (std::size_t i = 0; i < path.size(); ++i) {
        const PathStep& step = path[i];
        if (step.cell < 0 || step.cell >= p.cellCount())
            return i == 0 ? Refusal::NotFromHero : Refusal::NotAdjacent;
        const int d = p.directionBetween(from, step.cell);
        if (d < 0 || d != step.direction || p.neighbour(from, d) != step.cell)
            return i == 0 ? Refusal::NotFromHero : Refusal::NotAdjacent;
        if (i > 0 && path[i - 1].direction == dir::opposite(d))
            return Refusal::Reversal;
        if (cell::neverOnPath(s.cells[static_cast<std::size_t>(step.cell)].base))
            return Refusal::NeverOnPath;
        from = step.cell;
    }
    Snapshot snapshot;
    snapshot.cells = s.cells;
    snapshot.heroDirection = s.hero.direction;
    s.snapshots.push_back(snapshot);
    s.path = path;
    s.stepPending = true;
    s.canDraw = false;
    ++s.usedSteps;
    p.setStarNum(s.usedSteps);
    p.emit(Event::kMoveCommitted, s.usedSteps);
    return Refusal::None;
}

Refusal beginMoveThrough(LevelState& s, const std::vector<int>& cells, Events* events) {
    if (cells.empty() || cells.front() != s.hero.cell)
        return cells.size() <= 1 ? Refusal::EmptyPath : Refusal::NotFromHero;
    std::vector<PathStep> path;
    for (std::size_t i = 1; i < cells.size(); ++i)
        path.push_back(PathStep{cells[i], directionBetween(*s.shape, cells[i - 1], cells[i])});
    return beginMove(s, path, events);
}

LevelState playMove(LevelState s, const std::vector<int>& cells, const Timing& timing, long maxFrames) {
    if (beginMoveThrough(s, cells) != Refusal::None)
        return s;
    for (long f = 0; f < maxFrames && !idle(s); ++f)
        tick(s, timing);
    tick(s, timing); // a win or a loss is reported on the frame after the move ends
    return s;
}

} // namespace rules
