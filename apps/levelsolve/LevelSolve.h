#pragma once
// levelsolve's work: a level opened in the real game (its layout's cells, its figures' durations),
// played to where the search starts, searched, and the result written for people or for tools.
#include "game/solve/Fewest.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

// A level as the game starts it, at the first frame after its intro, or where a play script left
// it; empty with the reason when it could not be opened there.
struct SolveStart {
    int level = 0;
    std::string title;
    int par = 0; // the level table's threeStarSteps
    rules::LevelState state;
    rules::Timing timing;
};
std::optional<SolveStart> openForSolving(const std::string& assetRoot, int level,
                                         const std::string& scriptPath, std::string& error);

// How many levels the asset folder's level table has (0 with the reason when it cannot be read).
int levelCount(const std::string& assetRoot, std::string& error);

struct LevelSolution {
    SolveStart start;
    solve::Report report;
    int atLeast = 0;      // no win takes fewer moves
    bool byBound = false; // proven by the bound without guards and spikes, met by a real line
    std::string boundFault;
    double seconds = 0;
};
LevelSolution solveLevel(SolveStart start, const solve::Limits& limits);

// A line in the solution file's format: a `wait` line before each move that waits, then its cells.
std::string solutionText(const std::vector<solve::LineMove>& line);
// The result in a few lines for people, and as JSON for tools.
std::string resultText(const LevelSolution& solution);
nlohmann::json resultJson(const LevelSolution& solution);
