/*
 * Turns a byte offset into a line and column by scanning from the start.
 */
#include "engine/base/TextPosition.h"

namespace engine {

std::string lineAndColumn(std::string_view text, std::size_t byte) {
    int line = 1, column = 1;
    // In "ab\ncd", byte 4 gives "2:2". Columns count bytes, and an offset past the end stops
    // there.
    for (std::size_t i = 0; i < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return std::to_string(line) + ":" + std::to_string(column);
}

} // namespace engine
