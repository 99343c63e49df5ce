#pragma once

#include <string>

struct CommandLine {
    bool help = false;
    bool headless = false;
    bool checkAssets = false;
    std::string assets;
    std::string save;
    std::string script;
};

// False with a one-line reason for an unknown flag, a flag without its value, or a headless run
// without a script.
bool parseCommandLine(int argc, char** argv, CommandLine& out, std::string& error);
const char* usageText();
