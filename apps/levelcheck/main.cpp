// levelcheck: proves every level of an asset folder well formed and winnable.
//
//   levelcheck [--assets DIR] [--level N]
//
// For each level it checks the data contract, replays the recorded solution
// (solutions/level<N>.txt) in the real rules and proves the level's par with the solver; each fault
// is one line naming the level, and what could not be proven is said in a note line.

#include "apps/harness/Harness.h"
#include "apps/levelcheck/LevelCheck.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>

namespace {

const char* kUsage = "usage: levelcheck [--assets DIR] [--level N]\n"
                     "  --assets DIR  the asset folder to check (default: the game's own)\n"
                     "  --level N     check only level N (counted from 1)\n";

} // namespace

int main(int argc, char** argv) {
    std::string assets;
    int onlyLevel = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        if (flag == "--help" || flag == "-h") {
            std::cout << kUsage;
            return 0;
        }
        if ((flag == "--assets" || flag == "--level") && i + 1 >= argc) {
            std::cerr << "levelcheck: " << flag << " needs a value (see --help)\n";
            return 2;
        }
        if (flag == "--assets") {
            assets = argv[++i];
        } else if (flag == "--level") {
            const std::string value = argv[++i];
            char* end = nullptr;
            const long n = std::strtol(value.c_str(), &end, 10);
            if (value.empty() || *end != '\0' || n < 1 || n > 1000) {
                std::cerr << "levelcheck: --level needs a level number from 1, not '" << value << "'\n";
                return 2;
            }
            onlyLevel = static_cast<int>(n);
        } else {
            std::cerr << "levelcheck: unknown flag '" << flag << "' (see --help)\n";
            return 2;
        }
    }
    if (assets.empty())
        assets = Harness::defaultAssetRoot();
    std::error_code ec;
    if (!std::filesystem::is_directory(assets, ec)) {
        std::cerr << "levelcheck: asset folder '" << assets
                  << "' does not exist (give one with --assets DIR)\n";
        return 2;
    }
    const LevelCheckReport report = checkLevels(assets, onlyLevel, true);
    for (const std::string& fault : report.faults)
        std::cout << fault << '\n';
    for (const std::string& note : report.notes)
        std::cout << "note: " << note << '\n';
    if (report.faults.empty())
        std::cout << "levelcheck: " << report.levels << " levels in '" << assets
                  << "' are well formed and won within three stars"
                  << (report.notes.empty() ? ", and par is the fewest moves of each"
                                           : "; par is proven where no note says otherwise")
                  << "\n";
    else
        std::cout << "levelcheck: " << report.faults.size() << " fault(s) in the levels of '" << assets
                  << "'\n";
    return report.faults.empty() ? 0 : 1;
}
