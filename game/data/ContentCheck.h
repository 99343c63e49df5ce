#pragma once

#include <string>
#include <vector>

// Checks the tables under "Info/" (read through the asset folder in use) against what the game
// relies on: every file present, enough columns in every row, ids where positions are looked
// up, the fixed item and sound rows, routes named by the levels, one share row per level, object
// kinds that obey the movement rules, sound files that exist. Returns one line per violation,
// each naming the file, the row and the column; none when the content is sound.
//
// With `LevelFilesCheck::Check` every level's map is also read and put through the rules' check
// (rules::checkLevel), which the level runs when it opens; the layouts are the view's to check
// (game/battle/AssetCheck.h runs both for the content check). The game's loading screen passes
// `LevelFilesCheck::Skip`: it reads only the first level's map (for the tutorial's cells), because
// each level checks its own files when it opens and refuses a broken one, and reading all twenty
// maps would take much of the load's time.
enum class LevelFilesCheck { Check, Skip };
std::vector<std::string> checkTableContent(LevelFilesCheck levelFiles = LevelFilesCheck::Check);
