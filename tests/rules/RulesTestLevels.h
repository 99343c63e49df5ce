#pragma once
// Small levels for the rules' tests, written as rows of text: `#` a blocked cell, `.` floor, `H`
// the hero, `G` a guard's start, any number a map code (2 a box, 8 a cage, 21 a fire trap...).
// Nine cells a row, separated by spaces. Cell ids count row by row from the top left: the cell in
// row r, column c is r * 9 + c.
#include "game/rules/Rules.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace rules_test {

// The touch types of the shipped Info/MapItemInfo.csv, by kind: boxes are pushed (1); the pick-up,
// the cage, the exit, the switch, the traps, the sliding floors and the plate have their own rule
// (2); everything else blocks (0).
inline std::vector<int> shippedTouchTypes() {
    std::vector<int> types(cell::kKinds, kTouchBlocks);
    for (int kind : {2, 3, 4, 5, 6})
        types[static_cast<std::size_t>(kind)] = kTouchPushed;
    for (int kind : {7, 8, 9, 11, 21, 22, 23, 24, 26, 31, 39, 40, 41})
        types[static_cast<std::size_t>(kind)] = kTouchOwnRule;
    return types;
}

inline std::vector<int> mapRow(const std::string& text) {
    std::vector<int> row;
    std::istringstream in(text);
    std::string token;
    while (in >> token) {
        if (token == "#")
            row.push_back(cell::kBlocked);
        else if (token == ".")
            row.push_back(cell::kFloor);
        else if (token == "H")
            row.push_back(cell::kHero);
        else if (token == "G")
            row.push_back(cell::kGuardStart);
        else
            row.push_back(std::stoi(token));
    }
    return row;
}

// A level of the given rows with plenty of moves and no guards (add them with `withGuard`).
inline rules::LevelInput levelOf(const std::vector<std::string>& rows, int maxSteps = 20) {
    rules::LevelInput in;
    in.levelNumber = 2; // not the first level, whose guards never wake
    for (const std::string& row : rows)
        in.map.push_back(mapRow(row));
    in.maxSteps = maxSteps;
    in.threeStarSteps = 1;
    in.twoStarSteps = 2;
    in.touchTypes = shippedTouchTypes();
    return in;
}

// The next guard of the map (in row order) faces `direction` and walks `route`.
inline rules::LevelInput& withGuard(rules::LevelInput& in, int direction, std::vector<int> route) {
    in.guardDirections.push_back(direction);
    in.routes.push_back(std::move(route));
    in.guardPathIds.push_back(static_cast<int>(in.routes.size()));
    return in;
}

inline rules::LevelState loaded(const rules::LevelInput& in, const rules::Timing& timing = {}) {
    rules::LoadResult result = rules::load(in, timing);
    EXPECT_TRUE(result.state.has_value()) << result.fault;
    return result.state ? *result.state : rules::LevelState{};
}

// Runs `frames` frames, collecting the events into `events` when given.
inline void run(rules::LevelState& s, int frames, const rules::Timing& timing = {},
                rules::Events* events = nullptr) {
    for (int f = 0; f < frames; ++f)
        rules::tick(s, timing, events);
}

// The intro plays and the guards wake.
inline void wakeGuards(rules::LevelState& s, const rules::Timing& timing = {}) {
    rules::startIntro(s, timing);
    for (int f = 0; f < 600 && !s.introDone; ++f)
        rules::tick(s, timing);
    ASSERT_TRUE(s.guardsActive);
}

// A level loaded and its intro played: the guards awake.
inline rules::LevelState pastIntro(const rules::LevelInput& in, const rules::Timing& timing = {}) {
    rules::LevelState s = loaded(in, timing);
    wakeGuards(s, timing);
    return s;
}

} // namespace rules_test
