#pragma once

// The level screen's records of its grid and its drawn path, which the tutorial also places its
// holes and hands by.

#include "engine/base/Geometry.h"
#include "game/data/KindTraits.h"
#include "game/rules/Codes.h"

// One grid cell of a level. `mapItemID` is the base content (the map code at load, then whatever
// the rules move there); `upperItemID` is what stands on top of it (-9 for nothing, 0 the hero,
// 2-6 a box).
struct _GeziInfo {
    int geziID = 0;
    int col = 0;
    int row = 0;
    int mapItemID = 0;
    int upperItemID = 0;
    int posX = 0;
    int posY = 0;
    int width = 0;
    int height = 0;
    int zOrder = 0;
    engine::Rect rect;
};

// One step of a drawn path: the cell it enters and the direction it comes from.
struct _PathInfo {
    int geziID = 0;
    int direction = 0;
};

// Whether two rectangles overlap, edges that only touch included.
inline bool rectsTouch(const engine::Rect& a, const engine::Rect& b) {
    return !(a.maxX() < b.minX() || b.maxX() < a.minX() || a.maxY() < b.minY() || b.maxY() < a.minY());
}
