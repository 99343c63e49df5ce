#include "apps/cagebreak/CommandLine.h"

const char* usageText() {
    return "usage: cagebreak --headless [--assets DIR] [--save FILE] --script FILE|-\n"
           "       cagebreak --check-assets [--assets DIR]\n"
           "\n"
           "  --headless      run without a window; frames advance only as the script says\n"
           "  --script FILE   the play script to run (- reads it from standard input);\n"
           "                  the commands are described in docs/scripting.md\n"
           "  --assets DIR    the game's asset folder (default: the repository's assets/ when run\n"
           "                  from the build tree, else the installed data folder)\n"
           "  --save FILE     the save file (default: $XDG_DATA_HOME/cagebreak/save.sqlite,\n"
           "                  or ~/.local/share/cagebreak/save.sqlite)\n"
           "  --check-assets  check the data tables of the asset folder, print each problem and\n"
           "                  exit with 1 if there is any\n"
           "  --help          this text\n";
}

bool parseCommandLine(int argc, char** argv, CommandLine& out, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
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
        } else if (arg == "--script") {
            if (!value(out.script))
                return false;
        } else {
            error = "unknown flag '" + arg + "'";
            return false;
        }
    }
    if (!out.help && out.headless && out.script.empty()) {
        error = "--headless needs --script FILE (or - for standard input)";
        return false;
    }
    return true;
}
