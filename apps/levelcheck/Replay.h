#pragma once

#include "apps/levelcheck/LevelContract.h"
#include "apps/levelcheck/Solution.h"

#include <string>
#include <vector>

// Plays the recorded lines of a level in the real rules on the headless backend, each from a
// fresh start of the game: the winning line must win within the level's threeStarSteps moves (and
// not be lost afterwards), every losing line must lose. Returns one line per fault, each starting
// with "level N: ".
std::vector<std::string> replaySolution(const std::string& assetRoot, const LevelRecord& level,
                                        const Solution& solution);
