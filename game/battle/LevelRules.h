#pragma once
// What the level screen hands the rules: the level's data from the game's tables and map file, the
// cells' boxes from its layout, and the durations its figures and effects play for.
#include "game/rules/Rules.h"

#include <string>
#include <vector>

struct _GeziInfo;

// The rules' input for level `levelNumber` (from 1) from the tables in the store and the map file
// the store has read, on the standard grid. The level screen judges it by rules::checkLevel before
// it reads its grid, then gives it the cells where its layout draws them (`cellBoxesOf`).
rules::LevelInput rulesInputFromStore(int levelNumber);
std::vector<rules::CellBox> cellBoxesOf(const std::vector<_GeziInfo*>& cells);

// The rules' durations as the assets play them: the hero's blow-up, death and spin for `role`, the
// spikes' rise and fall, the undo's and the +3's effects, and the intro of `introSeconds`. A file
// or an animation that is missing keeps the standard duration (the content check names it).
rules::Timing rulesTimingFromAssets(int role, float introSeconds);
