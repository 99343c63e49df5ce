#include "game/solve/SlideStops.h"

#include "game/solve/Moves.h"
#include "game/solve/StillMoves.h"

namespace solve {

std::vector<bool> guardRouteCells(const rules::LevelState& start) {
    std::vector<bool> cells(static_cast<std::size_t>(start.shape->cellCount()), false);
    auto mark = [&cells](int id) {
        if (id >= 0 && id < static_cast<int>(cells.size()))
            cells[static_cast<std::size_t>(id)] = true;
    };
    for (const std::vector<int>& route : start.shape->routes)
        for (int id : route)
            mark(id);
    for (const rules::Guard& g : start.guards) {
        mark(g.cell);
        mark(g.next);
        mark(g.trailTarget);
    }
    return cells;
}

bool iceSlides(const rules::LevelState& end) {
    for (int box : end.shape->boxesByKind[cell::kIceBox - cell::kWoodenBox]) {
        const rules::Object& o = end.objects[static_cast<std::size_t>(box)];
        if (o.sliding || !o.slidePath.empty())
            return true;
    }
    return false;
}

void forEachSlideStop(const rules::LevelState& rest, const std::vector<int>& cells,
                      const rules::Timing& timing, const std::vector<bool>& routeCells,
                      const std::function<void(const rules::LevelState&)>& sink) {
    // Only the push, from the cell before it: in a level that stands still a walk plays the same
    // as a move of one step from each of its cells, the hero arriving at a run (StillMoves.h).
    const std::size_t n = cells.size();
    if (n < 2)
        return;
    rules::LevelState s = rest;
    if (n > 2) {
        s = heroStandingAt(rest, cells[n - 2]);
        s.usedSteps = rest.usedSteps;
        s.hero.action = kHeroRun;
        s.hero.direction = rules::directionBetween(*s.shape, cells[n - 3], cells[n - 2]);
    }
    if (rules::beginMoveThrough(s, {cells[n - 2], cells[n - 1]}) != rules::Refusal::None)
        return;
    for (long frame = 0; frame < kMoveFrameLimit && !moveOver(s); ++frame)
        rules::tick(s, timing);
    // From the frame the push ends: before each step of the slide, the box may stop where it is.
    const std::vector<int>& iceBoxes = s.shape->boxesByKind[cell::kIceBox - cell::kWoodenBox];
    for (long frame = 0; frame < kMoveFrameLimit && s.outcome == rules::Outcome::Playing; ++frame) {
        for (int box : iceBoxes) {
            const rules::Object& o = s.objects[static_cast<std::size_t>(box)];
            if (!o.sliding || o.slidePath.empty())
                continue;
            const int next = o.slidePath[static_cast<std::size_t>(o.slideIndex)];
            if (!routeCells[static_cast<std::size_t>(next)] &&
                s.cells[static_cast<std::size_t>(next)].base != cell::kFloor)
                continue;
            // As the rules stop a slide in front of a guard.
            rules::LevelState stopped = s;
            rules::stopSlideBefore(stopped.objects[static_cast<std::size_t>(box)], next);
            rules::tick(stopped, timing); // the frame that reports a win or a loss
            settle(stopped, timing);
            sink(stopped);
        }
        if (rules::idle(s))
            return;
        rules::tick(s, timing);
    }
}

} // namespace solve
