#pragma once

#include <string>

// A table cell read as a whole number the way the tables have always been read (leading blanks, a
// sign, then the digits up to the first other character; 0 when there are none), except that
// digits beyond what an int holds are not wrapped: they read as 0 and `fits` is false, so the
// reader can name the cell. `whole` says the cell holds a number and nothing else (blanks around
// it aside, such as the carriage return of a CR LF line end).
struct CellNumber {
    int value = 0;
    bool fits = true;
    bool whole = false;
};

CellNumber readCellNumber(const std::string& text);

// The words for a number that does not fit, shared by the loader's and the content check's lines.
extern const char* const kCellNumberRange;

// The values a number column accepts (each piece of a list column), as the file writes them.
// `words`, when set, says what the values mean ("0 (up), 1 (down), ...") in place of "min to max".
struct NumberRange {
    int min;
    int max;
    const char* words = nullptr;

    bool holds(int value) const { return value >= min && value <= max; }
    // What a value must be: the words, or "1 to 999".
    std::string text() const;
};

// Every number an int holds: the range of a column that takes any number.
constexpr NumberRange kAnyCellNumber{-2147483647 - 1, 2147483647};

// A number cell of a column judged against the column's range. A faulty cell reads as 0, the
// fallback the tables have always had for a cell they could not read.
enum class CellFault { None, NotANumber, TooBig, OutOfRange };
struct RangedNumber {
    int value = 0;
    CellFault fault = CellFault::None;
};
RangedNumber readRangedNumber(const std::string& text, const NumberRange& range);
