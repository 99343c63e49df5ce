#include "game/data/TableReader.h"

#include "game/util/CFileOperate.h"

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
