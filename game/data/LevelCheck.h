#pragma once

#include "game/data/LevelTables.h"

#include <optional>
#include <string>
#include <vector>

namespace engine::ui {
class Widget;
}

// What a level needs of its data before a single actor is placed. The level runs this check and
// refuses to start on a fault; the content check runs the same check for every level, so what it
// calls sound always starts.
struct LevelData {
    int levelNumber = 0;                        // from 1
    const _MapInfo* level = nullptr;            // null: the level table has no row for it
    bool mapPresent = false;                    // "MapInfo/map<n>.csv" exists
    std::vector<std::vector<int>> map;          // its codes, row by row
    int objectKinds = 0;                        // rows of "Info/MapItemInfo.csv"
    std::vector<std::vector<int>> routes;       // the cells of route n (from 1) at n - 1
    const engine::ui::Widget* layout = nullptr; // the level's layout, null when it did not load
};

struct LevelFault {
    std::string file; // the file at fault
    std::string what; // what is wrong with it
};

// Grids are nine cells wide and at most eleven rows high (node tags stay unique up to 100 cells).
constexpr int kLevelColumns = 9;
constexpr int kLevelMaxRows = 11;

// The layout a level loads, "UI/<uiName>/<uiName>.json"; empty when uiName is not a plain name
// (a path that would leave the layout folder, or nothing).
std::string levelLayoutPath(const std::string& uiName);

// The first fault, in the order the level meets them: the level row, its layout, the map's rows,
// the cells' widgets, the codes, the hero, each guard's facing and route.
std::optional<LevelFault> checkLevelData(const LevelData& data);

// The level's data as the game has loaded it: the level table row of `levelNumber` from the store,
// the map file read into the store (InfoManager::loadMapBattle), the object kinds and routes.
LevelData levelDataFromStore(int levelNumber, const engine::ui::Widget* layout);
