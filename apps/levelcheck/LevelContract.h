#pragma once

#include <string>
#include <vector>

// One row of Info/MapInfo.csv as levelcheck needs it.
struct LevelRecord {
    int number = 0; // from 1, as the map file is named
    std::string uiName;
    int threeStarSteps = 0;
    int twoStarSteps = 0;
    int oneStarSteps = 0;
    int maxSteps = 0;
    std::vector<int> guardDirections;
    std::vector<int> guardPathIds;
};

// The level rows of Info/MapInfo.csv in the asset folder in use; a missing or empty table is a
// fault.
std::vector<LevelRecord> readLevelTable(std::vector<std::string>& faults);

// Checks what a level needs before it can be played: its map (rows of nine codes, at most 11 rows,
// one hero, object kinds the item table has, one door on the edge, a switch for a closed door, a
// pick-up for a heavy box), its guards (one direction and one route each, routes of neighbouring
// cells inside the grid that start on the guard), its star counts, and its layout (a cell widget
// for every cell, every HUD widget, unique tags). Returns one line per fault, each starting with
// "level N: ".
std::vector<std::string> checkLevelContract(const LevelRecord& level);
