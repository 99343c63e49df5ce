#pragma once

#include <string>
#include <vector>

// A recorded play of a level, "solutions/level<N>.txt" in the asset folder:
//
//   # comments and blank lines are skipped
//   47 48 49 50      one move: a path drawn from the hero's cell through these cells
//   wait 2.5         let the level run (guards walk, spikes turn) without moving
//   lose caught by the guard     starts a losing line: it replays from a fresh start of the
//                                level and must end in a loss
//
// The lines before the first `lose` are the winning line.
struct SolutionStep {
    int lineNumber = 0;
    std::vector<int> path; // a move, or empty for a wait
    double waitSeconds = 0.0;
};

struct SolutionLine {
    std::string name; // "" for the winning line, else what the losing line proves
    int lineNumber = 0;
    std::vector<SolutionStep> steps;
};

struct Solution {
    SolutionLine win;
    std::vector<SolutionLine> losses;
};

// Reads a solution from its text; false with "line N: what is wrong" for a bad line.
bool parseSolution(const std::string& text, Solution& out, std::string& error);
