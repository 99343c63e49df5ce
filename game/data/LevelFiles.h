#pragma once

#include "game/data/LevelCheck.h"

#include <string>
#include <vector>

// A level's map file read the way the level reads it: nine codes a row, a short row padded with
// blocked cells, a cell that is no whole number (or too big for an int) read as 0. What the level
// only logs is kept here as lines, so that the content check and levelcheck can report it.
struct LevelMap {
    bool present = false;                // "MapInfo/map<n>.csv" exists
    std::vector<std::vector<int>> codes; // row by row
    std::vector<std::string> faults;     // cells that are no whole number or too big, one line each
    std::vector<std::string> shortRows;  // rows of fewer than nine codes, one line each
    std::vector<std::string> log;        // what the level logs as it reads the map, in file order
};

// The one reader of the map files: the level's store rows (InfoManager::loadMapBattle) and the
// checks' maps come from here.
LevelMap readLevelMap(int levelNumber);

// One level read from the asset files rather than from the store, for the checks that look at
// every level without playing it (the content check and levelcheck): its map and the rules' input
// that rules::checkLevel judges, exactly as the level would judge it at its start.
struct LevelFiles {
    // `level` is the level's row of the level table (null when it has none); `touchTypes` and
    // `routes` are as in levelInput.
    LevelFiles(int levelNumber, const _MapInfo* level, std::vector<int> touchTypes,
               std::vector<std::vector<int>> routes);

    LevelMap map;
    rules::LevelInput input;
};
