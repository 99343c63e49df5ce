/*
 * Compares and prints cell lines by the cells held, in order.
 */
#include "game/rules/CellLine.h"

#include <algorithm>
#include <ostream>

namespace rules {

bool CellLine::operator==(const CellLine& other) const {
    // The four-iterator form also compares lengths, so [1 2] differs from [1 2 3] without reading
    // past either end.
    return std::equal(begin(), end(), other.begin(), other.end());
}

bool CellLine::operator==(const std::vector<int>& cells) const {
    return std::equal(begin(), end(), cells.begin(), cells.end());
}

std::ostream& operator<<(std::ostream& out, const CellLine& line) {
    out << "[";
    for (std::size_t i = 0; i < line.size(); ++i)
        out << (i ? " " : "") << line[i];
    return out << "]";
}

} // namespace rules
