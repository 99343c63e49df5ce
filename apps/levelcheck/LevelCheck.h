#pragma once

#include <string>
#include <vector>

struct LevelCheckReport {
    int levels = 0;                  // levels looked at
    std::vector<std::string> faults; // one line each, naming the level and the fault
    std::vector<std::string> notes;  // what could not be checked, one line each, naming the level
};

// Checks every level of the asset folder (or only level `onlyLevel`, counted from 1, when it is
// above 0): its data contract and then its recorded solution, replayed in the real rules; with
// `withPar`, that its par is the fewest moves that win it (ParProof.h); and the figures, effects
// and intro box that every level plays (game/battle/PlayedAssetsCheck.h).
LevelCheckReport checkLevels(const std::string& assetRoot, int onlyLevel, bool withPar = false);
