#pragma once

#include "game/app/LevelStart.h"

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

class GameBattleLayer;
class Harness;

// Scripted play of a puzzle level: `drag CELL CELL ...`, `until idle` and the
// `level` section of the dump (docs/scripting.md). Tests call the same functions directly.

// Loads the tables as the loading screen does, makes level N (counted from 1) the current level
// and replaces the scene with it; the new level is running when this returns. False with a
// reason when there is no such level.
bool gotoLevel(Harness& harness, int levelNumber, std::string& error);
// The running level once it is built and its intro (and any prop's tutorial picture) has gone,
// played on frame by frame until then; nullptr with a reason when no level runs, it does not
// build, or its intro does not end.
GameBattleLayer* levelPastIntro(Harness& harness, std::string& error);
// Presses on the centre of the first cell, moves through the centres of the others one frame
// apart and releases on the last. False with a reason when no level runs or a cell is outside it.
bool dragCells(Harness& harness, const std::vector<int>& cells, std::string& error);
// The hero can draw a new path and no step is waiting to start.
bool battleIdle();
nlohmann::json levelSection(Harness& harness);

void installBattleScript(Harness& harness);
