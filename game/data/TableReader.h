#pragma once

#include "game/data/CVSRow.h"
#include "game/data/TableSchema.h"

#include <functional>
#include <string>

// How every data file is read: the whole text through CFileOperate, then one row at a time
// until no line is left. Tables under "Info/" start with a header line, which is skipped unread;
// map files have none. A missing file is an empty table.
enum class TableHeader { Skip, None };

void forEachTableRow(const std::string& path, TableHeader header,
                     const std::function<void(const CVSRow&)>& onRow);

// A number of cell `column` of a row (the whole cell or one piece of a list); one too big for an
// int is named in one line (file, line, column) and reads as 0, never wrapped.
int tableNumber(const CVSRow& row, std::size_t column, const std::string& text);
// A list cell: integers separated by "|", each read as above.
std::vector<int> listCell(const CVSRow& row, std::size_t column);
// A list cell's text read without a row to name (each piece too big for an int reads as 0).
std::vector<int> listCell(const std::string& cell);

// Fills a record from one row, column by column as the schema names them.
template <class Record>
void fillRecord(const TableSchema<Record>& schema, Record& record, const CVSRow& row) {
    for (std::size_t i = 0; i < schema.columns.size(); ++i) {
        const Column<Record>& column = schema.columns[i];
        switch (column.kind) {
        case CellKind::Int:
            record.*column.number = tableNumber(row, i, row[i]) - column.offset;
            break;
        case CellKind::Text:
            record.*column.text = row[i];
            break;
        case CellKind::List:
            record.*column.list = listCell(row, i);
            break;
        }
    }
}

// Reads a table of plain records: each data row becomes one zero-filled record filled by its
// schema and handed to `add`, which keeps it.
template <class Record>
void loadTable(const TableSchema<Record>& schema, const std::function<void(Record*)>& add) {
    forEachTableRow(schema.file, TableHeader::Skip, [&](const CVSRow& row) {
        auto* record = new Record{};
        fillRecord(schema, *record, row);
        add(record);
    });
}
