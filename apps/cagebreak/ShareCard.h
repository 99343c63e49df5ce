#pragma once

#include "engine/platform/DrawList.h"

#include <string>

// The picture the desktop host shares for a won level: the running scene at the size it is shown
// at, with a caption band under it that names the level and shows its stars, so the card says
// what was won even where the screen itself does not.
struct ShareCard {
    engine::DrawList list;
    engine::Size design; // the design area the list is drawn in: the screen's and the band's
    int width = 0;       // pixels: the shown frame's width
    int height = 0;      // pixels: the shown frame's height and the band's
    int bandHeight = 0;  // pixels of the band at the bottom
};

// The card of level `levelNumber` (counted from 1) won with `stars` (0 to 3) of three.
ShareCard composeShareCard(int levelNumber, int stars);

// Draws the card off screen (nothing of it shows in the window) and writes it as a PNG file.
// False with a one-line reason.
bool writeShareCard(const std::string& path, int levelNumber, int stars, std::string& error);
