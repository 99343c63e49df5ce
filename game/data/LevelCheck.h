#pragma once
// A level's data as the rules take it, from wherever it was read: the store (the level screen) or
// the asset files (the content check and levelcheck). Each judges it by the rules' own check
// (rules::checkLevel), so what the checks call sound always starts.
#include "game/data/LevelTables.h"
#include "game/rules/Rules.h"

#include <vector>

// Grids are nine cells wide and at most eleven rows high (node tags stay unique up to 100 cells).
constexpr int kLevelColumns = rules::kColumns;
constexpr int kLevelMaxRows = rules::kMaxRows;

// The rules' input for level `levelNumber` (from 1): its row of the level table (null when the
// table has none), its map's codes row by row (a short row padded with blocked cells), the object
// kinds' touch types by kind and the route table (route n at n - 1). No cell boxes: the standard grid.
rules::LevelInput levelInput(int levelNumber, const _MapInfo* level, std::vector<std::vector<int>> map,
                             std::vector<int> touchTypes, std::vector<std::vector<int>> routes);
