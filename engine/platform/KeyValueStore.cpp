/*
 * Builds the path of a user data file from the environment; it creates no folder.
 */
#include "engine/platform/KeyValueStore.h"

#include <cstdlib>
#include <filesystem>

namespace engine {

std::string KeyValueStore::userDataPath(const std::string& relative) {
    std::filesystem::path base;
    // A variable set but empty counts as unset.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = std::filesystem::path(home) / ".local" / "share";
    else
        base = ".";
    return (base / relative).string();
}

} // namespace engine
