#include "game/rules/CellLine.h"

#include <algorithm>
#include <atomic>
#include <ostream>

namespace rules {

std::uint64_t CellLine::nextStamp() {
    // Each thread numbers its changes in a block of 2^32 of its own, taken from one shared count,
    // so that stamps never repeat across threads (a solver's) without a shared counter on every
    // change. Blocks start at 1: no stamp is 0.
    static std::atomic<std::uint64_t> blocks{0};
    thread_local std::uint64_t next = 0, blockEnd = 0;
    if (next == blockEnd) {
        next = (blocks.fetch_add(1, std::memory_order_relaxed) + 1) << 32;
        blockEnd = next + (std::uint64_t{1} << 32);
    }
    return next++;
}

bool CellLine::operator==(const CellLine& other) const {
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
