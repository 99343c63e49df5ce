#pragma once

#include "backends/sdl/SdlWindow.h"

#include <istream>
#include <string>

// Plays the game in a desktop window until the window is closed. With a script, the script drives
// the game in the window and the program ends with it. With a level (from 1), the window opens
// straight on that level and the player takes over. Returns the exit status.
int runWindow(const sdl::WindowOptions& options, const std::string& assets, const std::string& savePath,
              std::istream* script, int level = 0);
