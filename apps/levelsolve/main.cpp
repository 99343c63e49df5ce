// levelsolve: the fewest moves that win each level, proven by an exact search in the real rules.
//
//   levelsolve [--assets DIR] [--level N] [--from SCRIPT] [--json] [--max-states N] [--max-moves N]
//              [--fewest-only]
//
// For each level: the fewest moves, one optimal line in the solution file's format (waits
// included), how many distinct sets of moves are optimal, the share of grids from which no win is
// left, and the time taken. docs/levels.md says what the search proves.

#include "apps/harness/Harness.h"
#include "apps/levelsolve/LevelSolve.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

namespace {

// The default for --max-states is restated here by hand: main changes a limit only when its flag
// is given, so this text must follow solve::Limits.
const char* kUsage =
    "usage: levelsolve [--assets DIR] [--level N] [--from SCRIPT] [--json] [--max-states N]\n"
    "                  [--max-moves N] [--fewest-only]\n"
    "  --assets DIR      the asset folder (default: the game's own)\n"
    "  --level N         only level N (counted from 1)\n"
    "  --from SCRIPT     search from where a play script leaves its level\n"
    "  --json            one JSON object per level, one a line\n"
    "  --max-states N    stop a level's search at N states (default 4000000)\n"
    "  --max-moves N     stop a level's search at N moves played (default: no limit)\n"
    "  --fewest-only     stop once the fewest moves are proven (no counts, no dead ends)\n";

// Empty text needs its own test, because strtol then leaves `end` on the terminator as it does
// after a good number. A number too large for long is clamped to the largest long, which lies
// above the limits passed here and is refused.
bool wholeNumber(const std::string& text, long low, long high, long& value) {
    char* end = nullptr;
    value = std::strtol(text.c_str(), &end, 10);
    return !text.empty() && *end == '\0' && value >= low && value <= high;
}

} // namespace

// Exits with 2 for a bad command line or asset folder, with 1 when the levels cannot be counted, a
// level cannot be opened or its report carries a fault, and with 0 otherwise.
int main(int argc, char** argv) {
    std::string assets, script;
    int onlyLevel = 0;
    bool json = false;
    solve::Limits limits;
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        if (flag == "--help" || flag == "-h") {
            std::cout << kUsage;
            return 0;
        }
        if (flag == "--json") {
            json = true;
            continue;
        }
        if (flag == "--fewest-only") {
            limits.wholeTree = false;
            continue;
        }
        // Flags without a value have already been handled, so every name that passes here takes
        // one. Testing the name first means an unknown flag at the end is called unknown, not
        // short of a value.
        if (flag != "--assets" && flag != "--level" && flag != "--from" && flag != "--max-states" &&
            flag != "--max-moves") {
            std::cerr << "levelsolve: unknown flag '" << flag << "' (see --help)\n";
            return 2;
        }
        if (i + 1 >= argc) {
            std::cerr << "levelsolve: " << flag << " needs a value (see --help)\n";
            return 2;
        }
        // Stepping past the value keeps the loop from reading it as the next flag.
        const std::string value = argv[++i];
        long n = 0;
        if (flag == "--assets") {
            assets = value;
        } else if (flag == "--from") {
            script = value;
        } else if (flag == "--level") {
            if (!wholeNumber(value, 1, 1000, n)) {
                std::cerr << "levelsolve: --level needs a level number from 1, not '" << value << "'\n";
                return 2;
            }
            onlyLevel = static_cast<int>(n);
        } else if (!wholeNumber(value, 1, 1'000'000'000, n)) {
            std::cerr << "levelsolve: " << flag << " needs a whole number from 1, not '" << value << "'\n";
            return 2;
        } else if (flag == "--max-states") {
            // The condition of the branch above has already parsed and range-checked `n` for both
            // limits.
            limits.maxStates = n;
        } else {
            limits.maxMoves = n;
        }
    }
    if (assets.empty())
        assets = Harness::defaultAssetRoot();
    // With an error code the check does not throw; a path that cannot be examined simply counts as
    // no folder.
    std::error_code ec;
    if (!std::filesystem::is_directory(assets, ec)) {
        std::cerr << "levelsolve: asset folder '" << assets
                  << "' does not exist (give one with --assets DIR)\n";
        return 2;
    }
    std::string error;
    // The range decides how often the loop below runs: --level 5 gives 5 to 5, no choice gives 1
    // to the level count, and a script gives 0 to 0, a single pass whose level number goes unused.
    // A script therefore overrides --level.
    int first = onlyLevel, last = onlyLevel;
    if (!script.empty()) {
        first = last = 0; // the script chooses the level
    } else if (onlyLevel == 0) {
        first = 1;
        last = levelCount(assets, error);
        if (last == 0) {
            std::cerr << "levelsolve: " << error << "\n";
            return 1;
        }
    }
    int status = 0;
    for (int level = first; level <= last; ++level) {
        const std::optional<SolveStart> start = openForSolving(assets, level, script, error);
        if (!start) {
            std::cerr << "levelsolve: " << (script.empty() ? "level " + std::to_string(level) + ": " : "")
                      << error << "\n";
            status = 1;
            // One level that cannot be opened does not stop the rest, but the exit status stays 1.
            continue;
        }
        const LevelSolution solution = solveLevel(*start, limits);
        if (json)
            std::cout << resultJson(solution).dump() << "\n";
        else
            std::cout << resultText(solution);
        // The next level may search for a long time, so each result is pushed out as soon as it is
        // ready, even into a pipe.
        std::cout.flush();
        // The result is printed first, so a level with a fault still shows how far its search got.
        if (!solution.report.fault.empty())
            status = 1;
    }
    return status;
}
