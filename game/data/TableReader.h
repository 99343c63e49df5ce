#pragma once

#include "game/data/CVSRow.h"

#include <functional>
#include <string>

// How every data file is read: the whole text through CFileOperate, then one row at a time
// until no line is left. Tables under "Info/" start with a header line, which is skipped unread;
// map files have none. A missing file is an empty table.
enum class TableHeader { Skip, None };

void forEachTableRow(const std::string& path, TableHeader header,
                     const std::function<void(const CVSRow&)>& onRow);

// Reads a table of plain records: each data row becomes one zero-filled record filled by `fill`
// and handed to `add`, which keeps it.
template <class Record>
void loadTable(const std::string& path, const std::function<void(Record&, const CVSRow&)>& fill,
               const std::function<void(Record*)>& add) {
    forEachTableRow(path, TableHeader::Skip, [&](const CVSRow& row) {
        auto* record = new Record{};
        fill(*record, row);
        add(record);
    });
}
