/*
 * Turns a table cell's text into an int one character at a time, then judges it against a column's
 * range.
 */
#include "game/data/CellNumber.h"

#include <climits>

const char* const kCellNumberRange = "beyond the whole numbers a cell can hold (-2147483648 to 2147483647)";

namespace {

bool blank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

} // namespace

CellNumber readCellNumber(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && blank(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    const std::size_t digits = i;
    long long magnitude = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        magnitude = magnitude * 10 + (text[i] - '0');
        // The bound is 2147483648, one above INT_MAX, so that -2147483648 gets through. Leaving at
        // once also keeps a long run of digits from overflowing the long long.
        if (magnitude > static_cast<long long>(INT_MAX) + 1)
            return {0, false, false};
    }
    bool whole = i > digits;
    for (; i < text.size(); ++i)
        whole = whole && blank(text[i]);
    const long long value = negative ? -magnitude : magnitude;
    // Catches 2147483648 without a minus sign, which the loop let pass.
    if (value > INT_MAX)
        return {0, false, false};
    return {static_cast<int>(value), true, whole};
}

std::string NumberRange::text() const {
    if (words)
        return words;
    if (min == INT_MIN && max == INT_MAX)
        return "any whole number";
    return std::to_string(min) + " to " + std::to_string(max);
}

RangedNumber readRangedNumber(const std::string& text, const NumberRange& range) {
    const CellNumber n = readCellNumber(text);
    // Size comes first: a cell that does not fit also has whole false and would otherwise be
    // called NotANumber.
    if (!n.fits)
        return {0, CellFault::TooBig};
    if (!n.whole)
        return {0, CellFault::NotANumber};
    if (!range.holds(n.value))
        return {0, CellFault::OutOfRange};
    return {n.value, CellFault::None};
}
