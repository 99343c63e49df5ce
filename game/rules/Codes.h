#pragma once
// The codes the rules, the level screen and the dump share: directions and the hero's figure.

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
