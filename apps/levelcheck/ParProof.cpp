#include "apps/levelcheck/ParProof.h"

#include "apps/levelsolve/LevelSolve.h"

#include <sstream>

namespace {

// States a par search may keep: every shipped level that stands still but one needs under 4,000,
// and the level without its guards and spikes of every level that bound proves under 8,000; the
// levels proven by the search for a win within T moves need up to about 620,000 in all.
constexpr long kParStates = 1'000'000;
// Moves a par search may play: the levels proven by the search for a win within T moves play under
// 800,000 in all; a level whose every state allows thousands of timed walks stops here instead.
constexpr long kParMoves = 1'500'000;

// A line on one line: its moves separated by " / ", each wait before its move.
std::string oneLine(const std::vector<solve::LineMove>& line) {
    std::istringstream text(solutionText(line));
    std::string out;
    for (std::string l; std::getline(text, l);)
        out += (out.empty() ? "" : " / ") + l;
    return out;
}

} // namespace

ParProof provePar(const std::string& assetRoot, const LevelRecord& level) {
    ParProof proof;
    const std::string name = "level " + std::to_string(level.number) + ": ";
    const int par = level.info.threeStarSteps;
    std::string error;
    const std::optional<SolveStart> start = openForSolving(assetRoot, level.number, "", error);
    if (!start) {
        proof.faults.push_back(name + "par cannot be proven: " + error);
        return proof;
    }
    solve::Limits limits;
    limits.maxStates = kParStates;
    limits.maxMoves = kParMoves;
    limits.wholeTree = false;
    const LevelSolution solution = solveLevel(*start, limits);
    const solve::Report& r = solution.report;
    if (r.minimum < 0 && !r.complete) {
        proof.note = name + "par " + std::to_string(par) + " is not proven: no win in " +
                     std::to_string(solution.atLeast - 1) + " moves or fewer";
        if (!solution.boundFault.empty())
            proof.note += "; no bound without guards and spikes: " + solution.boundFault;
        proof.note += "; " + r.fault;
        return proof;
    }
    if (r.minimum < 0)
        proof.faults.push_back(name + "par " + std::to_string(par) + " is unreachable: no win exists");
    else if (r.minimum < par)
        proof.faults.push_back(name + "par " + std::to_string(par) + ", but a win in " +
                               std::to_string(r.minimum) + " exists: " + oneLine(r.line));
    else if (r.minimum > par)
        proof.faults.push_back(name + "par " + std::to_string(par) +
                               " is unreachable: the fewest moves are " + std::to_string(r.minimum));
    return proof;
}
