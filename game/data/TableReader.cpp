#include "game/data/TableReader.h"

#include "engine/base/Log.h"
#include "game/data/CellNumber.h"
#include "game/util/CFileOperate.h"
#include "game/util/CTools.h"

#include <sstream>

void forEachTableRow(const std::string& path, TableHeader header,
                     const std::function<void(const CVSRow&)>& onRow) {
    std::istringstream in(std::string(CFileOperate::getInstance()->getFileString(path.c_str())));
    CVSRow row;
    int line = 0;
    if (header == TableHeader::Skip && row.readNextRow(in))
        ++line;
    while (row.readNextRow(in)) {
        row.setOrigin(path, ++line);
        onRow(row);
    }
}

int tableNumber(const CVSRow& row, std::size_t column, const std::string& text) {
    const CellNumber n = readCellNumber(text);
    if (!n.fits)
        engine::log("%s line %d, column %zu: '%s' is %s; it reads as 0", row.file().c_str(), row.line(),
                    column, text.c_str(), kCellNumberRange);
    return n.value;
}

std::vector<int> listCell(const CVSRow& row, std::size_t column) {
    std::vector<int> numbers;
    for (const std::string& piece : CTools::getInstance()->split(row[column], "|"))
        numbers.push_back(tableNumber(row, column, piece));
    return numbers;
}

std::vector<int> listCell(const std::string& cell) {
    return CTools::getInstance()->StringSplit1(cell, "|");
}
