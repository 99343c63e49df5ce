#pragma once

#include <string>

// The script command `screenshot FILE`: writes the current frame as a PNG file. It draws with
// SDL's software renderer (or reads the window back), so it lives apart from the harness: the
// program installs it, and tests that need no pictures link no window library.
void installScreenshotCommand();

// True when a line of the script is a `screenshot` command: the program then readies the game
// for shots before the script runs (sdl::prepareScreenshots), so that each screen's pictures are
// decoded as it is built and a shot costs its drawing and its file only.
bool scriptTakesScreenshots(const std::string& script);
