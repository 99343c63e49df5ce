#pragma once

#include "engine/platform/DrawList.h"

#include <string>

namespace sdl {

// The running scene as the director draws it (empty before the first scene).
engine::DrawList currentFrame();

// Writes the current frame as a PNG file: read back from the open window, or, with no window,
// drawn with SDL's software renderer at the view's frame size (no display needed). False with a
// one-line reason.
bool saveScreenshot(const std::string& path, std::string& error);

} // namespace sdl
