#pragma once

#include <string>
#include <vector>

// Checks the tables under "Info/" (read through the asset folder in use) against what the game
// relies on: every file present, enough columns in every row, ids where positions are looked
// up, the fixed item and sound rows, routes named by the levels, one share row per level, object
// kinds that obey the movement rules, sound files that exist. Returns one line per violation,
// each naming the file, the row and the column; none when the content is sound.
std::vector<std::string> checkTableContent();
