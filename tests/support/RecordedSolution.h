#pragma once

#include "apps/levelcheck/Solution.h"
#include "tests/support/ReadFile.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>

// A shipped level's recorded solution, assets/solutions/level<N>.txt: the one copy of it that the
// tests, the docs' examples and levelcheck read.
inline Solution recordedSolution(int level) {
    const std::string file = "solutions/level" + std::to_string(level) + ".txt";
    Solution solution;
    std::string error;
    EXPECT_TRUE(parseSolution(readFile(std::string(CAGEBREAK_ASSETS) + "/" + file), solution, error))
        << file << ": " << error;
    return solution;
}

// The winning line of the recorded solution as script lines, played as levelcheck plays it: each
// wait, and each move dragged and walked to its end, with one frame more for its result to be
// reported. The level must be open and its intro over (`until playing`).
inline std::string recordedWinScript(int level) {
    std::string script;
    for (const SolutionStep& step : recordedSolution(level).win.steps) {
        if (step.path.empty()) {
            std::ostringstream wait;
            wait << "wait " << step.waitSeconds << "\n";
            script += wait.str();
            continue;
        }
        std::ostringstream move;
        move << "drag";
        for (int cell : step.path)
            move << ' ' << cell;
        move << "\nuntil idle\nframes 1\n";
        script += move.str();
    }
    return script;
}
