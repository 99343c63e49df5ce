// The game's program: `cagebreak --headless --script FILE` plays a script on the headless backend.

#include "apps/cagebreak/CheckAssets.h"
#include "apps/cagebreak/CommandLine.h"
#include "apps/harness/Harness.h"
#include "apps/harness/Script.h"
#include "engine/platform/KeyValueStore.h"

#include <filesystem>
#include <fstream>
#include <iostream>

int main(int argc, char** argv) {
    CommandLine cl;
    std::string error;
    if (!parseCommandLine(argc, argv, cl, error)) {
        std::cerr << "cagebreak: " << error << " (see --help)\n";
        return 2;
    }
    if (cl.help) {
        std::cout << usageText();
        return 0;
    }
    if (cl.checkAssets)
        return runAssetCheck(cl.assets.empty() ? Harness::defaultAssetRoot() : cl.assets, std::cout,
                             std::cerr);
    if (!cl.headless) {
        std::cerr << "cagebreak: this build has no window yet; run it with --headless --script FILE|-\n";
        return 2;
    }
    std::string assets = cl.assets.empty() ? Harness::defaultAssetRoot() : cl.assets;
    std::error_code ec;
    if (!std::filesystem::is_directory(assets, ec)) {
        std::cerr << "cagebreak: asset folder '" << assets
                  << "' does not exist (give one with --assets DIR)\n";
        return 2;
    }
    std::ifstream file;
    std::istream* script = &std::cin;
    if (cl.script != "-") {
        file.open(cl.script);
        if (!file) {
            std::cerr << "cagebreak: cannot read script '" << cl.script << "'\n";
            return 2;
        }
        script = &file;
    }
    Harness harness({assets, cl.save.empty() ? engine::KeyValueStore::defaultSavePath() : cl.save});
    harness.launch();
    return runScript(*script, harness, std::cout, std::cerr);
}
