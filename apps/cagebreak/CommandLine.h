#pragma once

#include <string>

struct CommandLine {
    bool help = false;
    bool headless = false;
    bool checkAssets = false;
    std::string assets;
    std::string save;
    std::string script;
    bool fullscreen = false;
    bool letterbox = false; // the picture keeps its proportions in the window
    int windowWidth = 960;
    int windowHeight = 540;
    bool windowSizeGiven = false;
    int level = 0;        // the level to open the window on (0: the title)
    bool verbose = false; // the window's terminal shows the game's own chatter too
};

// False with a one-line reason for an unknown flag, a flag without its value, a headless run
// without a script, a window size that is not WIDTHxHEIGHT, or window flags in a headless run.
bool parseCommandLine(int argc, char** argv, CommandLine& out, std::string& error);
const char* usageText();
