#pragma once

// The script command `screenshot FILE`: writes the current frame as a PNG file. It draws with
// SDL's software renderer (or reads the window back), so it lives apart from the harness: the
// program installs it, and tests that need no pictures link no window library.
void installScreenshotCommand();
