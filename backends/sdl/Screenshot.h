#pragma once

#include "engine/platform/DrawList.h"

#include <string>

namespace sdl {

// The running scene as the director draws it (empty before the first scene).
engine::DrawList currentFrame();

// The size in pixels the game is shown at: the view's frame (the window's size), or the design
// size when there is no view.
engine::Size shownFrameSize();

// Writes the current frame as a PNG file: read back from the open window, or, with no window,
// drawn with SDL's software renderer at the view's frame size (no display needed). False with a
// one-line reason.
bool saveScreenshot(const std::string& path, std::string& error);

// Readies the headless game for screenshots (for a script that takes them): the canvas and the
// PNG encoder's buffers and threads are made now, and from now on every frame that shows a new
// screen, or a picture the canvas has not decoded yet, is drawn on the canvas at once. So a
// screen's pictures are decoded and its texts rendered as it is built, and a shot draws and
// writes only. Costs the headless game the frame's draw list every frame (a few microseconds) and
// the drawing of each new screen (tens of milliseconds the first time). Does nothing while a window
// is open: the window draws every frame itself.
void prepareScreenshots();

// Makes the next headless screenshot draw its frame anew even when the canvas shows that frame
// already (a benchmark of a shot's whole work).
void redrawNextShot();

// Draws the list with SDL's software renderer on a picture of width x height pixels, the design
// area `design` stretched over all of it, and writes it as a PNG file. It never touches the
// window, so nothing of it shows on screen. False with a one-line reason.
bool savePicture(const engine::DrawList& list, engine::Size design, int width, int height,
                 const std::string& path, std::string& error);

} // namespace sdl
