/*
 * Packs a level's table row, map, touch types and routes into the one structure the rules judge,
 * and judges nothing itself.
 */
#include "game/data/LevelCheck.h"

#include "game/data/KindTraits.h"

rules::LevelInput levelInput(int levelNumber, const _MapInfo* level, std::vector<std::vector<int>> map,
                             std::vector<int> touchTypes, std::vector<std::vector<int>> routes) {
    rules::LevelInput in;
    in.levelNumber = levelNumber;
    in.levelRow = level != nullptr;
    in.map = std::move(map);
    // The resize also cuts: a row of eleven codes loses its last two, one of seven gains two
    // blocked cells.
    for (std::vector<int>& row : in.map)
        row.resize(rules::kColumns, cell::kBlocked);
    if (level) {
        in.maxSteps = level->maxSteps;
        in.threeStarSteps = level->threeStarSteps;
        in.twoStarSteps = level->twoStarSteps;
        in.guardDirections = level->guardDirections;
        in.guardPathIds = level->guardPathIds;
    }
    in.routes = std::move(routes);
    in.touchTypes = std::move(touchTypes);
    return in;
}
