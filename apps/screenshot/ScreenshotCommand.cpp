/*
 * Adds a picture-taking command to the script language and lets a program find out beforehand
 * whether a script uses it.
 */
#include "apps/screenshot/ScreenshotCommand.h"

#include "apps/harness/Script.h"
#include "backends/sdl/Screenshot.h"

#include <sstream>
#include <string>
#include <vector>

void installScreenshotCommand() {
    registerScriptCommand("screenshot", [](Harness&, const std::vector<std::string>& words, std::ostream&) {
        // The words include the command itself, so two words mean exactly one file name.
        if (words.size() != 2)
            throw ScriptError{"usage: screenshot FILE"};
        std::string error;
        if (!sdl::saveScreenshot(words[1], error))
            throw ScriptError{"screenshot: " + error};
    });
}

bool scriptTakesScreenshots(const std::string& script) {
    std::istringstream lines(script);
    std::string line;
    while (std::getline(lines, line)) {
        const std::vector<std::string> words = scriptLineWords(line);
        // Only the first word counts; "screenshot" as an argument does not match.
        if (!words.empty() && words.front() == "screenshot")
            return true;
    }
    return false;
}
