#pragma once

#include <cstdio>
#include <string>

// Names of the stored keys that carry a number ("itemCount%d", "pai%dhang%dStar"), formatted
// without a length limit.
template <class... Ints> std::string storeKey(const char* format, Ints... values) {
    const int length = std::snprintf(nullptr, 0, format, values...);
    std::string key(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
    std::snprintf(key.data(), key.size() + 1, format, values...);
    return key;
}
