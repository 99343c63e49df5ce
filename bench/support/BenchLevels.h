#pragma once

#include "apps/harness/Harness.h"
#include "bench/support/Counting.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <string>

// What the benchmarks share: the game started on an asset folder, a level opened and played past
// its intro, the number of levels that ship, and a stress level made for measuring (and, from
// Counting.h, counting instructions under callgrind).
namespace bench {

// The repository's assets/.
std::string shippedAssets();
// How many levels Info/MapInfo.csv of an asset folder lists.
int levelCount(const std::string& assetRoot);

// An asset folder (in a temporary directory, made once per process) holding the shipped assets
// plus three more levels after the shipped ones. The stress level: 11 rows, 5 patrolling guards,
// 14 spike traps and an ice box in front of the hero; stressLevelNumber() is its level number
// there. And the same grid without its spikes, once with its 5 guards and once with none
// (patrolLevelNumber(5), patrolLevelNumber(0)): what a guard costs a frame is the difference over 5.
const std::string& stressAssets();
int stressLevelNumber();
int patrolLevelNumber(int guards);
// Pushes the ice box up the middle column (it slides) and, once a guard looks down that column,
// steps into its sight, so that the frames after it are a chase.
void startStressChase(Harness& harness);

// A game on the asset folder with level N open and its intro over (a store in memory).
std::unique_ptr<Harness> openLevel(const std::string& assetRoot, int levelNumber);

} // namespace bench
