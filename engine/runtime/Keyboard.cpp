/*
 * Converts between key codes and names; case is ignored on reading, so each name keyName() gives
 * reads back as the same key.
 */
#include "engine/runtime/Keyboard.h"

#include <algorithm>
#include <cctype>

namespace engine {

KeyCode keyFromName(const std::string& name) {
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    if (lower == "escape")
        return KeyCode::Escape;
    if (lower == "m")
        return KeyCode::M;
    if (lower == "h")
        return KeyCode::H;
    return KeyCode::Unknown;
}

const char* keyName(KeyCode key) {
    switch (key) {
    case KeyCode::Escape:
        return "Escape";
    case KeyCode::M:
        return "M";
    case KeyCode::H:
        return "H";
    // Listed instead of a default, so compilers can warn when a new key is not handled.
    case KeyCode::Unknown:
        break;
    }
    return "Unknown";
}

} // namespace engine
