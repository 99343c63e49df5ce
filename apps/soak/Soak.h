#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

// Plays the real game on the headless backend with random touches for a while: taps on whatever
// touchable widgets the running screen shows, random presses and drags, levels and the world map
// opened at random, the clock moved on, the game sent to the background and back. After every action the
// player's state must hold: no count below zero, stamina within its cap, best stars 0 to 3.
struct SoakOptions {
    double minutes = 1;        // wall-clock time to run
    std::uint64_t actions = 0; // when above 0, run this many actions instead
    std::uint32_t seed = 1;
    std::string assetRoot; // empty: the shipped assets
    std::string savePath;  // the save file to play on (a fresh one is best)
};

// Returns 0 when every check held; otherwise prints the broken invariant and returns 1.
int runSoak(const SoakOptions& options, std::ostream& report);
