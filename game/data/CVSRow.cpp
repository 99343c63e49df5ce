/*
 * Cuts a line at its commas into cells, and answers a read past the last cell with one shared
 * empty string.
 */
#include "game/data/CVSRow.h"

std::istream& CVSRow::readNextRow(std::istream& in) {
    std::string line;
    std::getline(in, line);
    // Cleared even when getline fails, so a reused row keeps no old cells.
    cells_.clear();
    std::size_t start = 0;
    for (std::size_t comma = line.find(','); comma != std::string::npos; comma = line.find(',', start)) {
        cells_.push_back(line.substr(start, comma - start));
        start = comma + 1;
    }
    if (start < line.size())
        cells_.push_back(line.substr(start));
    return in;
}

const std::string& CVSRow::operator[](std::size_t i) const {
    static const std::string empty;
    return i < cells_.size() ? cells_[i] : empty;
}
