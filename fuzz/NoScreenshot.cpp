// The fuzz build leaves the SDL front end out; a script's screenshot line fails cleanly instead.
#include "backends/sdl/Screenshot.h"

namespace sdl {

engine::DrawList currentFrame() {
    return {};
}

bool saveScreenshot(const std::string&, std::string& error) {
    error = "screenshots are not part of this build";
    return false;
}

} // namespace sdl
