#pragma once

#include "engine/base/Geometry.h"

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

// Cell contents with a meaning of their own.
namespace cell {
constexpr int kBlocked = -2;
constexpr int kFloor = -1;
constexpr int kHero = 0;
constexpr int kGuardStart = 1;
constexpr int kNothingOnTop = -9;
constexpr int kIceBox = 4;
constexpr int kHeavyBox = 3;
constexpr int kPickup = 7;
constexpr int kCage = 8;
constexpr int kExitDoor = 9;
constexpr int kClosedDoor = 10;
constexpr int kSwitch = 11;
constexpr int kFireTrap = 21;
constexpr int kSpikes = 22;
constexpr int kBomb = 23;
constexpr int kSpinTrap = 24;
constexpr int kOwnListObject = 25;
constexpr int kEdgeFixture = 27;
constexpr int kInvisibleBlocker = 28;
constexpr int kPressurePlate = 31;

constexpr bool isBox(int code) {
    return code >= 2 && code <= 6;
}
// The codes for which the grid puts an object on the screen (the others are floor or nothing).
constexpr bool placesObject(int code) {
    return (code >= 2 && code <= 25) || code == kEdgeFixture || code == kPressurePlate || code == 42 ||
           code == 43;
}
constexpr bool isSlidingFloor(int code) {
    return code == 26 || code == 39 || code == 40 || code == 41;
}
} // namespace cell

// Direction codes: 0 up (row - 1), 1 down (row + 1), 2 left (column - 1), 3 right (column + 1).
namespace dir {
constexpr int kUp = 0;
constexpr int kDown = 1;
constexpr int kLeft = 2;
constexpr int kRight = 3;
constexpr int opposite(int d) {
    return d ^ 1;
}
} // namespace dir

// Whether two rectangles overlap, edges that only touch included.
inline bool rectsTouch(const engine::Rect& a, const engine::Rect& b) {
    return !(a.maxX() < b.minX() || b.maxX() < a.minX() || a.maxY() < b.minY() || b.maxY() < a.minY());
}
