/*
 * Turns numbers into frame-lived text and cuts list cells into pieces, which StringSplit1 reads as
 * numbers.
 */
#include "game/util/CTools.h"

#include "engine/base/FrameString.h"
#include "game/data/CellNumber.h"

#include <cstdlib>

const char* CTools::intToChar(int value, bool withColon) {
    std::string text = std::to_string(value);
    if (withColon)
        text += ':';
    return engine::FrameString::create(std::move(text))->c_str();
}

std::vector<std::string> CTools::split(std::string str, std::string sep) {
    std::vector<std::string> pieces;
    if (sep.empty()) {
        pieces.push_back(str); // nothing to cut at
        return pieces;
    }
    // With the separator appended, every piece ends at a separator.
    str += sep;
    // Counts the appended separator: "1|2" cut at "|" is scanned as "1|2|", and an empty str still
    // gives one empty piece.
    const std::size_t size = str.size();
    for (std::size_t i = 0; i < size; ++i) {
        std::size_t pos = str.find(sep, i);
        if (pos < size) {
            pieces.push_back(str.substr(i, pos - i));
            // Stops on the separator's last character, as ++i then steps past it; two separators
            // in a row give an empty piece.
            i = pos + sep.size() - 1;
        }
    }
    return pieces;
}

std::vector<int> CTools::StringSplit1(std::string str, std::string sep) {
    std::vector<int> numbers;
    for (const std::string& piece : split(std::move(str), std::move(sep)))
        numbers.push_back(readCellNumber(piece).value);
    return numbers;
}
