// The game's program: `cagebreak` plays in a window; `cagebreak --headless --script FILE` plays a
// script on the headless backend.

#include "apps/cagebreak/CheckAssets.h"
#include "apps/cagebreak/CommandLine.h"
#include "apps/cagebreak/WindowMode.h"
#include "apps/harness/Harness.h"
#include "apps/harness/Script.h"
#include "apps/screenshot/ScreenshotCommand.h"
#include "backends/sdl/Screenshot.h"
#include "engine/base/Log.h"
#include "engine/platform/KeyValueStore.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

// Settles the modes in order: help, the asset check, the window, then the headless run. The first
// two return before the script or the save path is looked at.
int main(int argc, char** argv) {
    // Done before the modes split, so that it holds for scripts in the window and in headless runs
    // alike.
    installScreenshotCommand();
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
    std::string assets = cl.assets.empty() ? Harness::defaultAssetRoot() : cl.assets;
    std::error_code ec;
    if (!std::filesystem::is_directory(assets, ec)) {
        std::cerr << "cagebreak: asset folder '" << assets
                  << "' does not exist (give one with --assets DIR)\n";
        return 2;
    }
    // Declared at this level because script may point to it until the run ends.
    std::istringstream file;
    std::istream* script = cl.script.empty() ? nullptr : &std::cin;
    if (script && cl.script != "-") {
        std::ifstream in(cl.script);
        if (!in) {
            std::cerr << "cagebreak: cannot read script '" << cl.script << "'\n";
            return 2;
        }
        // The whole text is kept in memory, so it can be searched below without moving the
        // position runScript reads from.
        std::ostringstream text;
        text << in.rdbuf();
        file.str(text.str());
        script = &file;
    }
    const std::string save =
        cl.save.empty() ? engine::KeyValueStore::userDataPath("cagebreak/save.sqlite") : cl.save;
    // A null script is passed on as it is and means ordinary play or --level.
    if (!cl.headless) {
        engine::setTracesShown(cl.verbose);
        return runWindow({cl.windowWidth, cl.windowHeight, cl.fullscreen, cl.letterbox}, assets, save, script,
                         cl.level);
    }
    Harness harness({assets, save});
    harness.launch();
    // Only a script file can be searched ahead of the run; reading standard input here would use
    // it up.
    if (script == &file && scriptTakesScreenshots(file.str()))
        sdl::prepareScreenshots();
    // The pointer is not null here, since parseCommandLine refuses --headless without a script.
    return runScript(*script, harness, std::cout, std::cerr);
}
