#pragma once

#include <string>

namespace engine {

// The keys the game and its host answer to. Escape is also what a phone's back key would send.
enum class KeyCode { Unknown, Escape, M, H };

// "Escape", "M", "H" (any case) to the key; Unknown for any other name.
KeyCode keyFromName(const std::string& name);
const char* keyName(KeyCode key);

} // namespace engine
