#pragma once

#include <string>

// A table cell read as a whole number the way the tables have always been read (leading blanks, a
// sign, then the digits up to the first other character; 0 when there are none), except that
// digits beyond what an int holds are not wrapped: they read as 0 and `fits` is false, so the
// reader can name the cell.
struct CellNumber {
    int value = 0;
    bool fits = true;
};

CellNumber readCellNumber(const std::string& text);

// The words for a number that does not fit, shared by the loader's and the content check's lines.
extern const char* const kCellNumberRange;
