#pragma once

#include <string>
#include <vector>

// One line for each screen file (game/data/ScreenFiles) that is missing or cannot be read,
// naming the screen and why.
std::vector<std::string> checkScreenFiles();
