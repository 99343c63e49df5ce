#pragma once
// A level's rules input read straight from an asset folder's CSV files (the map file and the
// level's rows of Info/MapInfo.csv, Info/GuardPathInfo.csv and Info/MapItemInfo.csv), for the
// rules' benchmark, which links no engine and so not the game's table loader.
#include "game/rules/Rules.h"

#include <string>

namespace bench {

// Throws std::runtime_error naming the file when one is missing or a row is malformed.
rules::LevelInput readRulesInput(const std::string& assetRoot, int levelNumber);

// The levels of an asset folder: the rows of its Info/MapInfo.csv.
int rulesLevelCount(const std::string& assetRoot);

// The level as it plays once its intro has gone: guards awake, at rest. Throws std::runtime_error
// with the rules' fault when it does not load.
rules::LevelState pastIntro(const rules::LevelInput& in, const rules::Timing& timing);

} // namespace bench
