#pragma once

#include "game/util/CSingleton.h"

#include <string>
#include <vector>

// Number-to-text and list-cell helpers shared by every screen and table loader.
class CTools : public CSingleton<CTools> {
public:
    virtual ~CTools() = default;

    // "%d", or "%d:" with the flag; the text lives until the end of the frame.
    const char* intToChar(int value, bool withColon);
    // The pieces of str between occurrences of sep; empty pieces stay.
    std::vector<std::string> split(std::string str, std::string sep);
    // Each piece of split(str, sep) read as a leading decimal number (0 when it has none, or when it
    // is too big for an int).
    std::vector<int> StringSplit1(std::string str, std::string sep);
};
