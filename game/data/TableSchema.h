#pragma once

#include "game/data/CellNumber.h"
#include "game/data/EconomyTables.h"
#include "game/data/LevelTables.h"

#include <string>
#include <vector>

// The columns of every table under "Info/", named once: the loader fills each record from them,
// the content check names them in its lines, and docs/formats.md shows them (a test keeps the
// docs' table equal to `tableSchemaMarkdown()`).

// How a cell is read.
enum class CellKind {
    Int,  // one whole number
    Text, // the cell as it stands
    List, // whole numbers separated by "|"
};

// One column: its name, the record field it fills and, for numbers, their range. `offset` is
// subtracted from a number as it is read (a file that counts levels from 1 is kept counted from 0).
template <class Record> struct Column {
    const char* name;
    CellKind kind;
    int Record::*number = nullptr;
    std::string Record::*text = nullptr;
    std::vector<int> Record::*list = nullptr;
    NumberRange range{0, 0};
    int offset = 0;
};

template <class Record>
Column<Record> intColumn(const char* name, int Record::*field, NumberRange range, int offset = 0) {
    return {name, CellKind::Int, field, nullptr, nullptr, range, offset};
}
template <class Record> Column<Record> textColumn(const char* name, std::string Record::*field) {
    return {name, CellKind::Text, nullptr, field, nullptr, {0, 0}, 0};
}
template <class Record>
Column<Record> listColumn(const char* name, std::vector<int> Record::*field, NumberRange range) {
    return {name, CellKind::List, nullptr, nullptr, field, range, 0};
}

// What the content check and the docs need of a table: its file, its columns' names and kinds.
struct TableShape {
    std::string file;
    std::vector<std::string> columns;
    std::vector<CellKind> kinds;
    std::vector<NumberRange> ranges; // of every column; text columns' are unused
    // An empty last cell cannot be written (a trailing comma adds no cell), so a table whose last
    // column may be empty accepts rows without it.
    bool lastMayBeEmpty = false;
};

template <class Record> struct TableSchema {
    const char* file;
    std::vector<Column<Record>> columns;
    bool lastMayBeEmpty = false;

    TableShape shape() const {
        TableShape out{file, {}, {}, {}, lastMayBeEmpty};
        for (const Column<Record>& c : columns) {
            out.columns.push_back(c.name);
            out.kinds.push_back(c.kind);
            out.ranges.push_back(c.range);
        }
        return out;
    }
};

const TableSchema<_MapInfo>& mapInfoSchema();
const TableSchema<_MapItemInfo>& mapItemInfoSchema();
const TableSchema<_GuardPathInfo>& guardPathInfoSchema();
const TableSchema<_LoadInfo>& loadInfoSchema();
const TableSchema<_MapRoleInfo>& mapRoleInfoSchema();
const TableSchema<_StageUnlockInfo>& stageUnlockInfoSchema();
const TableSchema<_ItemInfo>& itemInfoSchema();
const TableSchema<_ShopItemInfo>& shopItemInfoSchema();
const TableSchema<_ShopRoleInfo>& shopRoleInfoSchema();
const TableSchema<_MusicInfo>& musicInfoSchema();
const TableSchema<_WeChatInfo>& weChatInfoSchema();
const TableSchema<_GuideOperationInfo>& guideOperationInfoSchema();
const TableSchema<_GuideItemInfo>& guideItemInfoSchema();

// Every table's shape, in the order the loader reads them.
std::vector<TableShape> allTableShapes();

// The table of docs/formats.md: one line per file (by name), its column count and its columns.
std::string tableSchemaMarkdown();
