// cagebreak_soak [--minutes M] [--seed N] [--assets DIR] [--save FILE]: random play on the headless
// game (see Soak.h). Exit 0 when every check held, 1 when one broke, 2 for a bad flag.
#include "apps/soak/Soak.h"

#include <charconv>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <unistd.h>

// Options start from the defaults in SoakOptions and each flag overwrites one. Flags come in
// pairs, so a lone last word ends the run with 2 before its name is even looked at.
int main(int argc, char** argv) {
    SoakOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        if (i + 1 >= argc) {
            std::cerr << "cagebreak_soak: " << flag << " needs a value\n";
            return 2;
        }
        // Stepping i here consumes the value, so the loop's own step lands on the next flag.
        const std::string value = argv[++i];
        const char* end = value.data() + value.size();
        bool ok = true;
        // A number must use up the whole word: for "5x" parsing stops at the x, short of end, and
        // the flag is refused.
        if (flag == "--minutes")
            ok = std::from_chars(value.data(), end, options.minutes).ptr == end && options.minutes >= 0;
        else if (flag == "--seed")
            ok = std::from_chars(value.data(), end, options.seed).ptr == end;
        else if (flag == "--assets")
            options.assetRoot = value;
        else if (flag == "--save")
            options.savePath = value;
        else
            ok = false;
        if (!ok) {
            std::cerr << "cagebreak_soak: bad flag '" << flag << " " << value << "'\n";
            return 2;
        }
    }
    std::filesystem::path folder;
    if (options.savePath.empty()) {
        // The process id in the name keeps soaks running side by side off each other's save.
        folder = std::filesystem::temp_directory_path() / ("cagebreak-soak-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        options.savePath = (folder / "save.sqlite").string();
    }
    const int status = runSoak(options, std::cout);
    // folder is set only when no --save was given, so a save file the caller named outlives the
    // run.
    if (!folder.empty())
        std::filesystem::remove_all(folder);
    return status;
}
