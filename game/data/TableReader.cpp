/*
 * Turns table text into rows, and cells into checked numbers. forEachTableRow loads the text,
 * refuses an oversized one and hands on each row stamped with its file and line; tableNumber uses
 * that stamp when it logs a bad cell. The range-checked listCell sends each piece through
 * tableNumber, so one bad piece does not cost the others.
 */
#include "game/data/TableReader.h"

#include "engine/base/Log.h"
#include "game/util/CFileOperate.h"
#include "game/util/CTools.h"

#include <sstream>

bool forEachTableRow(const std::string& path, TableHeader header,
                     const std::function<void(const CVSRow&)>& onRow, std::string* refusal) {
    std::string text = CFileOperate::getInstance()->getFileString(path.c_str());
    // The text is already in memory here, so the limit spares the parsing, not the load. A text of
    // exactly kMaxTableBytes still passes.
    if (text.size() > kMaxTableBytes) {
        const std::string line = path + ": is " + std::to_string(text.size()) + " bytes, over the limit of " +
                                 std::to_string(kMaxTableBytes) + " bytes for a table; it is read as empty";
        if (refusal)
            *refusal = line;
        else
            engine::log("%s", line.c_str());
        return false;
    }
    std::istringstream in(std::move(text));
    // One row object is reused for the whole file, so a callback that needs the cells later must
    // copy them.
    CVSRow row;
    int line = 0;
    if (header == TableHeader::Skip && row.readNextRow(in))
        ++line;
    while (row.readNextRow(in)) {
        row.setOrigin(path, ++line);
        onRow(row);
    }
    return true;
}

int tableNumber(const CVSRow& row, std::size_t column, const std::string& text, const NumberRange& range,
                const char* name) {
    const RangedNumber n = readRangedNumber(text, range);
    std::string what;
    switch (n.fault) {
    case CellFault::None:
        return n.value;
    case CellFault::TooBig:
        what = kCellNumberRange;
        break;
    case CellFault::NotANumber:
        what = std::string("not a whole number") + (name ? std::string(" (") + name + ")" : "");
        break;
    case CellFault::OutOfRange:
        what = "out of range (" + std::string(name ? name : "the cell") + " must be " + range.text() + ")";
        break;
    }
    engine::log("%s line %d, column %zu: '%s' is %s; it reads as 0", row.file().c_str(), row.line(), column,
                text.c_str(), what.c_str());
    // Callers must expect 0 even from a range that leaves it out, such as one starting at 1.
    return 0;
}

std::vector<int> listCell(const CVSRow& row, std::size_t column, const NumberRange& range, const char* name) {
    if (row[column].empty())
        return {0};
    std::vector<int> numbers;
    // A bad piece keeps its place as 0: "1|x|3" gives {1, 0, 3} when the range takes 1 and 3.
    for (const std::string& piece : CTools::getInstance()->split(row[column], "|"))
        numbers.push_back(tableNumber(row, column, piece, range, name));
    return numbers;
}

std::vector<int> listCell(const std::string& cell) {
    return CTools::getInstance()->StringSplit1(cell, "|");
}
