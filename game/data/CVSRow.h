#pragma once

#include <cstddef>
#include <istream>
#include <string>
#include <vector>

// One line of a comma-separated data file. Cells are cut at every comma: no quoting, no
// trimming, byte for byte; a trailing comma adds no empty cell.
class CVSRow {
public:
    // Reads the next line (without its '\n') into cells. Leaves the stream failed when there was
    // no line left to read.
    std::istream& readNextRow(std::istream& in);

    // Cell i; a cell past the end of the row reads as empty text, so a short row can never read
    // outside it.
    const std::string& operator[](std::size_t i) const;
    std::size_t size() const { return cells_.size(); }
    const std::vector<std::string>& cells() const { return cells_; }

    // The file and line (from 1) the row was read from, when a table reader set them.
    void setOrigin(const std::string& file, int line) {
        file_ = file;
        line_ = line;
    }
    const std::string& file() const { return file_; }
    int line() const { return line_; }

private:
    std::vector<std::string> cells_;
    std::string file_;
    int line_ = 0;
};
