#include "apps/levelcheck/ParProof.h"

#include "apps/levelsolve/LevelSolve.h"
#include "game/solve/StillMoves.h"

#include <sstream>

namespace {

// States the par search may keep: every shipped level that stands still but one needs under 4,000.
constexpr long kParStates = 300'000;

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
    if (!solve::standsStill(start->state, start->timing)) {
        proof.note = name + "par " + std::to_string(par) +
                     " is not proven: its guards or spikes move while the hero stands, and the search "
                     "does not finish such a level in time yet";
        return proof;
    }
    solve::Limits limits;
    limits.maxStates = kParStates;
    limits.wholeTree = false;
    const solve::Report r = solveLevel(*start, limits).report;
    if (r.minimum < 0 && !r.fault.empty()) {
        proof.note = name + "par " + std::to_string(par) + " is not proven: no win in " +
                     std::to_string(r.searchedMoves) + " moves or fewer, and " + r.fault;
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
