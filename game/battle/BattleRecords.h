#pragma once

#include "engine/base/Geometry.h"
#include "game/data/KindTraits.h"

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

// Direction codes, as the map table, the path and the dump write them.
namespace dir {
enum Direction : int {
    kUp = 0,    // row - 1
    kDown = 1,  // row + 1
    kLeft = 2,  // column - 1
    kRight = 3, // column + 1
};
constexpr int opposite(int d) {
    return d ^ 1;
}
} // namespace dir

// What the hero's figure is doing ("action" of the hero in the dump). Side views face left, and
// the right is the left view mirrored.
enum HeroAction : int {
    kHeroNone = -1,   // before the first animation
    kHeroBlownUp = 0, // "baozha": a fire trap or a bomb; the loss follows the animation
    kHeroDie = 1,     // "die": caught by a guard or killed by spikes; the loss follows the animation
    kHeroJump = 2,    // "jump"
    kHeroRun = 3,     // "running": a step of the walk
    kHeroPush = 4,    // "sokoban": a push, or straining against what will not move
    kHeroStand = 5,   // "standby"
    kHeroSpin = 6,    // "zhuan": a spin trap; the loss follows the animation
};

// Whether two rectangles overlap, edges that only touch included.
inline bool rectsTouch(const engine::Rect& a, const engine::Rect& b) {
    return !(a.maxX() < b.minX() || b.maxX() < a.minX() || a.maxY() < b.minY() || b.maxY() < a.minY());
}
