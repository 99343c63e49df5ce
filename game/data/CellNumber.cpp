#include "game/data/CellNumber.h"

#include <climits>

const char* const kCellNumberRange = "beyond the whole numbers a cell can hold (-2147483648 to 2147483647)";

CellNumber readCellNumber(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r' || text[i] == '\n' ||
                               text[i] == '\v' || text[i] == '\f'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    long long magnitude = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        magnitude = magnitude * 10 + (text[i] - '0');
        if (magnitude > static_cast<long long>(INT_MAX) + 1)
            return {0, false};
    }
    const long long value = negative ? -magnitude : magnitude;
    if (value > INT_MAX)
        return {0, false};
    return {static_cast<int>(value), true};
}
