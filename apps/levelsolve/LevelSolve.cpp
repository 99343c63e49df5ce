/*
 * Carries a level from the running game to the solver and writes out what the solver found.
 * openForSolving plays to the starting point and copies the rules state and timing into a
 * SolveStart, because its harness ends when it returns. solveLevel searches from that copy and
 * keeps it beside the report, so that the text and JSON writers can name the level and its par.
 * Both writers share solutionText for the line of moves.
 */
#include "apps/levelsolve/LevelSolve.h"

#include "apps/harness/BattleScript.h"
#include "apps/harness/Harness.h"
#include "apps/harness/Script.h"
#include "game/battle/GameBattleLayer.h"
#include "game/data/InfoVector.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

std::string waitSeconds(int frames) {
    // Enough digits that the script's rounding to whole frames gives the frames back.
    char text[32];
    // At 60 frames a second, four decimals are off by at most 0.00005 s, or 0.003 of a frame: one
    // frame is written 0.0167, which times 60 is 1.002 and rounds back to 1.
    std::snprintf(text, sizeof text, "%.4f", frames / 60.0);
    std::string s = text;
    // The decimal point stops this loop, so zeros of the whole part survive: 600 frames go from
    // 10.0000 to 10. and then to 10.
    while (s.back() == '0')
        s.pop_back();
    if (s.back() == '.')
        s.pop_back();
    return s;
}

} // namespace

int levelCount(const std::string& assetRoot, std::string& error) {
    Harness harness(Harness::Options{assetRoot, ""});
    harness.launch();
    std::string fault;
    // The table is counted only after level 1 has opened, so a game that cannot get that far gives
    // 0 and the reason.
    if (!gotoLevel(harness, 1, fault)) {
        error = fault;
        return 0;
    }
    return static_cast<int>(InfoVector::getInstance()->getMapInfo().size());
}

std::optional<SolveStart> openForSolving(const std::string& assetRoot, int level,
                                         const std::string& scriptPath, std::string& error) {
    Harness harness(Harness::Options{assetRoot, ""});
    harness.launch();
    // A script replaces the `level` argument, which is then not used at all.
    if (!scriptPath.empty()) {
        std::ifstream in(scriptPath);
        if (!in) {
            error = "cannot read the script '" + scriptPath + "'";
            return std::nullopt;
        }
        std::ostringstream out, err;
        if (runScript(in, harness, out, err) != 0) {
            error = scriptPath + ": " + err.str();
            // The caller ends the message with its own newline.
            while (!error.empty() && error.back() == '\n')
                error.pop_back();
            return std::nullopt;
        }
    } else if (!gotoLevel(harness, level, error)) {
        return std::nullopt;
    }
    GameBattleLayer* battle = levelPastIntro(harness, error);
    if (!battle)
        return std::nullopt;
    SolveStart start;
    // Taken from the battle rather than the argument, since a script may have opened another
    // level.
    start.level = battle->state.shape->levelNumber;
    if (const _MapInfo* info = battle->mapInfo) {
        start.title = info->title;
        start.par = info->threeStarSteps;
    }
    start.state = battle->state;
    start.timing = battle->timing;
    return start;
}

LevelSolution solveLevel(SolveStart start, const solve::Limits& limits) {
    LevelSolution solution;
    // Times the search alone; opening the level is not included.
    const auto began = std::chrono::steady_clock::now();
    solve::Fewest fewest = solve::proveFewest(start.state, start.timing, limits);
    solution.report = std::move(fewest.report);
    solution.atLeast = fewest.atLeast;
    solution.byBound = fewest.byBound;
    solution.boundFault = std::move(fewest.boundFault);
    solution.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    // The move must come after proveFewest, which reads the state and timing out of `start`.
    solution.start = std::move(start);
    return solution;
}

// A move of cells 47 48 after 150 frames becomes the two lines "wait 2.5" and "47 48", which
// parseSolution can read back.
std::string solutionText(const std::vector<solve::LineMove>& line) {
    std::string text;
    for (const solve::LineMove& move : line) {
        if (move.waitFrames > 0)
            text += "wait " + waitSeconds(move.waitFrames) + "\n";
        std::ostringstream cells;
        for (std::size_t i = 0; i < move.cells.size(); ++i)
            cells << (i ? " " : "") << move.cells[i];
        text += cells.str() + "\n";
    }
    return text;
}

std::string resultText(const LevelSolution& s) {
    const solve::Report& r = s.report;
    std::ostringstream out;
    out << "level " << s.start.level << " (" << s.start.title << "): ";
    // A minimum of zero or more is a found answer. Without one, only a complete search shows that
    // no win exists; a search cut short can claim no more than its bound, so atLeast 6 reads as no
    // win in 5 moves or fewer.
    if (r.minimum >= 0)
        out << "fewest moves " << r.minimum << " (par " << s.start.par << ")";
    else if (r.complete)
        out << "no win (par " << s.start.par << ")";
    else
        out << "no win in " << s.atLeast - 1 << " moves or fewer; searched no further (par " << s.start.par
            << ")";
    if (s.byBound)
        out << "; proven by the level without guards and spikes, met by a line in the real rules";
    // Move sets and dead ends are left out unless the search was complete. With 3 dead grids of 12
    // the share reads 25.0 %.
    if (r.complete) {
        out << "; " << r.optimalMoveSets << (r.moveSetsCapped ? "+" : "") << " optimal move set"
            << (r.optimalMoveSets == 1 ? "" : "s") << "; " << r.deadBoards << " of " << r.boards
            << " grids are dead ends";
        if (r.boards > 0) {
            char share[16];
            std::snprintf(share, sizeof share, " (%.1f %%)",
                          100.0 * static_cast<double>(r.deadBoards) / static_cast<double>(r.boards));
            out << share;
        }
    }
    char time[32];
    std::snprintf(time, sizeof time, "%.2f s", s.seconds);
    out << "; " << r.states << " states, " << r.moves << " moves played, " << time << "\n";
    if (!s.boundFault.empty())
        out << "  no bound without guards and spikes: " << s.boundFault << "\n";
    if (!r.fault.empty())
        out << "  " << r.fault << "\n";
    std::istringstream line(solutionText(r.line));
    for (std::string l; std::getline(line, l);)
        out << "  " << l << "\n";
    return out.str();
}

// Unlike the text, this writes the counts of an incomplete search too, so a reader must look at
// "complete" first. Waits stay in frames under "line" and are in seconds under "solution";
// deadEndShare is a fraction from 0 to 1, not a percentage.
nlohmann::json resultJson(const LevelSolution& s) {
    const solve::Report& r = s.report;
    nlohmann::json line = nlohmann::json::array();
    for (const solve::LineMove& move : r.line)
        line.push_back({{"waitFrames", move.waitFrames}, {"cells", move.cells}});
    return {{"level", s.start.level},
            {"title", s.start.title},
            {"par", s.start.par},
            {"minimum", r.minimum},
            {"complete", r.complete},
            {"searchedMoves", r.searchedMoves},
            {"atLeast", s.atLeast},
            {"provenByBound", s.byBound},
            {"boundFault", s.boundFault},
            {"line", line},
            {"solution", solutionText(r.line)},
            {"optimalMoveSets", r.optimalMoveSets},
            {"optimalMoveSetsCapped", r.moveSetsCapped},
            {"grids", r.boards},
            {"deadEndGrids", r.deadBoards},
            {"deadEndShare",
             r.boards > 0 ? static_cast<double>(r.deadBoards) / static_cast<double>(r.boards) : 0.0},
            {"states", r.states},
            {"movesPlayed", r.moves},
            {"seconds", s.seconds},
            {"fault", r.fault}};
}
