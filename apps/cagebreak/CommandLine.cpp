/*
 * Turns the argument list into a CommandLine in two stages: a loop reads the flags from left to
 * right and checks each value as it is taken, then the tests after it reject combinations that do
 * not fit together. Those tests wait for the end so that the order of the flags does not matter. A
 * help request switches them off, but an unknown or malformed flag still fails. After a failure,
 * out may already hold the flags read before the bad one.
 */
#include "apps/cagebreak/CommandLine.h"

#include <filesystem>

const char* usageText() {
    return "usage: cagebreak [--fullscreen] [--window WxH] [--letterbox] [--verbose] [--assets DIR] [--save "
           "FILE] "
           "[--level N | "
           "--script FILE|-]\n"
           "       cagebreak --headless [--assets DIR] [--save FILE] --script FILE|-\n"
           "       cagebreak --check-assets [--assets DIR]\n"
           "\n"
           "  (no mode flag)  play in a window\n"
           "  --fullscreen    play on the whole screen\n"
           "  --window WxH    the window's size in pixels (default 960x540)\n"
           "  --letterbox     keep the picture's proportions, the rest of the window dark\n"
           "                  (without it the picture fills the window)\n"
           "  --verbose       the terminal also shows the game's own chatter (\"Game Win!!!\"); a\n"
           "                  script's dump always has it\n"
           "  --level N       open the window straight on level N (counted from 1)\n"
           "  --headless      run without a window; frames advance only as the script says\n"
           "  --script FILE   the play script to run (- reads it from standard input);\n"
           "                  the commands are described in docs/scripting.md; in the window,\n"
           "                  frames run as fast as they draw and the program ends with the script\n"
           "  --assets DIR    the game's asset folder (default: the repository's assets/ when run\n"
           "                  from the build tree, else the installed data folder)\n"
           "  --save FILE     the save file (default: $XDG_DATA_HOME/cagebreak/save.sqlite,\n"
           "                  or ~/.local/share/cagebreak/save.sqlite)\n"
           "  --check-assets  check the tables, levels and screen files of the asset folder, print\n"
           "                  each problem and exit with 1 if there is any\n"
           "  --help          this text\n";
}

namespace {

// Both limits are inclusive, and the --window error message is built from them too.
constexpr int kMinWindowSide = 64;
constexpr int kMaxWindowSide = 16384;

// "1280x720" into its two sides.
bool parseWindowSize(const std::string& text, int& width, int& height) {
    // The first x splits the text, so "1280x720" gives "1280" and "720". A second x stays in the
    // right part and fails the digit test, as "480x2" does in "640x480x2".
    const auto x = text.find('x');
    // Neither side may be empty: the digit test below lets an empty string through, and std::stoi
    // would throw on it.
    if (x == std::string::npos || x == 0 || x + 1 == text.size())
        return false;
    auto side = [](const std::string& digits, int& into) {
        // Five digits at most keep std::stoi within int; 99999 still converts and is then refused
        // by the range check. Signs and spaces fail the digit test.
        if (digits.size() > 5 || digits.find_first_not_of("0123456789") != std::string::npos)
            return false;
        into = std::stoi(digits);
        return into >= kMinWindowSide && into <= kMaxWindowSide;
    };
    return side(text.substr(0, x), width) && side(text.substr(x + 1), height);
}

} // namespace

bool parseCommandLine(int argc, char** argv, CommandLine& out, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes the next argument as the flag's value and advances i, so the loop does not read it
        // again as a flag. A value may begin with a dash, which is what lets --script take "-".
        auto value = [&](std::string& into) {
            if (i + 1 >= argc || std::string(argv[i + 1]).empty()) {
                error = "flag '" + arg + "' needs a value";
                return false;
            }
            into = argv[++i];
            return true;
        };
        if (arg == "--help" || arg == "-h") {
            out.help = true;
        } else if (arg == "--check-assets") {
            out.checkAssets = true;
        } else if (arg == "--headless") {
            out.headless = true;
        } else if (arg == "--assets") {
            if (!value(out.assets))
                return false;
        } else if (arg == "--save") {
            if (!value(out.save))
                return false;
            // A save path that does not exist yet passes, because the error_code overload returns
            // false for it without throwing.
            std::error_code ec;
            if (std::filesystem::is_directory(out.save, ec)) { // it would be moved aside as a broken save
                error = "--save wants a save file, and '" + out.save + "' is a folder";
                return false;
            }
        } else if (arg == "--script") {
            if (!value(out.script))
                return false;
        } else if (arg == "--fullscreen") {
            out.fullscreen = true;
        } else if (arg == "--letterbox") {
            out.letterbox = true;
        } else if (arg == "--verbose") {
            out.verbose = true;
        } else if (arg == "--window") {
            std::string size;
            if (!value(size))
                return false;
            if (!parseWindowSize(size, out.windowWidth, out.windowHeight)) {
                error = "--window wants WIDTHxHEIGHT with each side from " + std::to_string(kMinWindowSide) +
                        " to " + std::to_string(kMaxWindowSide) + " (like 1280x720), not '" + size + "'";
                return false;
            }
            // Kept apart from the sizes because an explicit 960x540 equals the defaults, and the
            // headless test below must still notice it.
            out.windowSizeGiven = true;
        } else if (arg == "--level") {
            std::string number;
            if (!value(number))
                return false;
            // The order of the tests matters: std::stoi is reached only with one to four digits,
            // so it can neither throw nor overflow. "0" is refused, and "0012" is read as 12.
            if (number.size() > 4 || number.find_first_not_of("0123456789") != std::string::npos ||
                std::stoi(number) < 1) {
                error = "--level wants a level number from 1, not '" + number + "'";
                return false;
            }
            out.level = std::stoi(number);
        } else {
            error = "unknown flag '" + arg + "'";
            return false;
        }
    }
    // A level of 0 is never accepted from the user, so level > 0 is enough to tell that --level
    // was given.
    if (!out.help && out.headless &&
        (out.fullscreen || out.windowSizeGiven || out.letterbox || out.level > 0)) {
        error = "--fullscreen, --window, --letterbox and --level are for the window, not for --headless";
        return false;
    }
    if (!out.help && out.level > 0 && !out.script.empty()) {
        error = "--level and --script do not go together (a script can start with: goto level N)";
        return false;
    }
    if (!out.help && out.headless && out.script.empty()) {
        error = "--headless needs --script FILE (or - for standard input)";
        return false;
    }
    return true;
}
