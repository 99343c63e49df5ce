#pragma once

#include "game/data/LevelTables.h"

#include <string>
#include <vector>

// One row of Info/MapInfo.csv, read by the game's own table schema, and its level number.
struct LevelRecord {
    int number = 0; // from 1, as the map file is named
    _MapInfo info;
};

// The level rows of Info/MapInfo.csv in the asset folder in use; a missing or empty table, a short
// row or an id out of place is a fault.
std::vector<LevelRecord> readLevelTable(std::vector<std::string>& faults);

// Checks what a level needs before it can be played. First the checks the level itself runs at its
// start (the rules' rules::checkLevel: its row, the map's rows and codes, one hero, each guard's
// facing and route inside the grid; the view's checkLevelLayout: its layout and cell widgets), with every row
// of nine codes and every code a whole number; then what makes a level well designed beyond what the level
// refuses: star counts that rise, one door on the edge, a switch for a closed door, a pick-up for a heavy
// box, one direction and one route per guard, routes of neighbouring cells that start on their guard and
// cross no cell blocked for good, every HUD widget and unique tags. Returns one line per fault, each starting
// with "level N: ".
std::vector<std::string> checkLevelContract(const LevelRecord& level);
