#pragma once

#include "apps/levelcheck/LevelContract.h"

#include <string>
#include <vector>

struct ParProof {
    std::vector<std::string> faults; // one line each, starting with "level N: "
    std::string note;                // when par could not be proven: why, in one line
};

// Proves that a level's threeStarSteps (its par) is the fewest moves that win it without props,
// by the solver's exact search from the level's start in the real game. A level whose guards or spikes move
// while the hero stands is not searched yet (the search would not end in time): its note says so.
ParProof provePar(const std::string& assetRoot, const LevelRecord& level);
