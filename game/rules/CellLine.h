#pragma once
// A few cells kept inside the state itself, so that copying a state copies them without the heap:
// what a guard sees ahead along one row or column, and the cells beside it. A line of sight walks
// one row or column and enters each cell once, so it holds at most as many cells as the grid is
// tall (11) or wide (9); a guard watches at most the two cells beside it.
#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <vector>

namespace rules {

class CellLine {
public:
    static constexpr std::size_t kCapacity = 11;

    void clear() {
        size_ = 0;
        marks_ = {};
    }
    void push_back(int id) {
        assert(size_ < kCapacity);
        cells_[size_++] = id;
        if (id >= 0 && id < kMarkedCells)
            marks_[static_cast<std::size_t>(id) / 64] |= std::uint64_t{1} << (id % 64);
    }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    int operator[](std::size_t i) const { return cells_[i]; }
    const int* begin() const { return cells_.data(); }
    const int* end() const { return cells_.data() + size_; }
    // A cell of the grid is found by its mark; any other number is looked for.
    bool contains(int id) const {
        if (id >= 0 && id < kMarkedCells)
            return (marks_[static_cast<std::size_t>(id) / 64] >> (id % 64) & 1) != 0;
        for (const int* c = begin(); c != end(); ++c)
            if (*c == id)
                return true;
        return false;
    }

    // The cells of the grid held, a bit for each by number, whatever their order: a view that draws
    // the cells and keeps the marks of what it drew knows, by comparing a few words, whether it
    // would draw the same. They play no part in the rules nor in comparisons.
    static constexpr int kMarkedCells = 128; // more than a grid has (kMaxCells)
    using Marks = std::array<std::uint64_t, kMarkedCells / 64>;
    const Marks& marks() const { return marks_; }

    bool operator==(const CellLine& other) const;
    // Compared with a list of cells the way two lists are: the same cells in the same order.
    bool operator==(const std::vector<int>& cells) const;

private:
    std::array<int, kCapacity> cells_{};
    std::size_t size_ = 0;
    Marks marks_{};
};

// Written as a list of cells is written in a report: "[12 13 14]".
std::ostream& operator<<(std::ostream& out, const CellLine& line);

} // namespace rules
