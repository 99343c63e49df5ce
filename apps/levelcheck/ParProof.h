#pragma once

#include "apps/levelcheck/LevelContract.h"

#include <string>
#include <vector>

struct ParProof {
    std::vector<std::string> faults; // one line each, starting with "level N: "
    std::string note;                // when par could not be proven: why, in one line
};

// Proves that a level's threeStarSteps (its par) is the fewest moves that win it without props,
// by the solver from the level's start in the real game (solve::proveFewest). A level the solver
// cannot finish within its states gets a note saying how far it got, not a fault.
ParProof provePar(const std::string& assetRoot, const LevelRecord& level);
