#pragma once

#include "game/data/CVSRow.h"
#include "game/data/TableSchema.h"

#include <functional>
#include <string>

// How every data file is read: the whole text through CFileOperate, then one row at a time
// until no line is left. Tables under "Info/" start with a header line, which is skipped unread;
// map files have none. A missing file is an empty table.
enum class TableHeader { Skip, None };

// The largest table or map file read: a larger one is refused whole, as if it were empty, with one
// line; reading and checking it would hold the game up for a long time.
inline constexpr std::size_t kMaxTableBytes = 8u << 20; // 8 MiB

// Hands each row to `onRow`, in file order. False when the file is larger than kMaxTableBytes:
// then no row is read, and the line saying so is logged, or put in `refusal` when one is given.
bool forEachTableRow(const std::string& path, TableHeader header,
                     const std::function<void(const CVSRow&)>& onRow, std::string* refusal = nullptr);

// A number of cell `column` of a row (the whole cell or one piece of a list). One that is not a
// whole number, too big for an int or outside `range` is named in one line (file, line, column,
// and the column's `name` when given) and reads as 0, never wrapped.
int tableNumber(const CVSRow& row, std::size_t column, const std::string& text,
                const NumberRange& range = kAnyCellNumber, const char* name = nullptr);
// A list cell: whole numbers separated by "|", each read as above; an empty cell is the list {0}.
std::vector<int> listCell(const CVSRow& row, std::size_t column, const NumberRange& range, const char* name);
// A list cell's text read without a row to name (each piece too big for an int reads as 0).
std::vector<int> listCell(const std::string& cell);

// Fills a record from one row, column by column as the schema names them. Cells past the end of
// a short row read as 0 (or empty) without a line of their own: the content check names the row.
template <class Record>
void fillRecord(const TableSchema<Record>& schema, Record& record, const CVSRow& row) {
    for (std::size_t i = 0; i < schema.columns.size(); ++i) {
        const Column<Record>& column = schema.columns[i];
        const bool present = i < row.size();
        switch (column.kind) {
        case CellKind::Int:
            record.*column.number =
                (present ? tableNumber(row, i, row[i], column.range, column.name) : 0) - column.offset;
            break;
        case CellKind::Text:
            record.*column.text = row[i];
            break;
        case CellKind::List:
            record.*column.list = present ? listCell(row, i, column.range, column.name) : std::vector<int>{0};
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
