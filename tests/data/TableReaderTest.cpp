/*
 * Tests the two layers that read tables: CVSRow, which cuts one line into cells, and loadTable,
 * which turns rows into records by a schema. The row tests read from strings, while the table
 * tests go through loadFixture, which sets the asset root, loads one file and returns copies of
 * its records.
 */
#include "game/data/TableReader.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/platform/FileUtils.h"
#include "game/data/CVSRow.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Cells = std::vector<std::string>;

// One row object is used for all lines, so each read has to replace the cells of the line before.
std::vector<Cells> rowsOf(const std::string& text) {
    std::istringstream in(text);
    std::vector<Cells> rows;
    CVSRow row;
    while (row.readNextRow(in))
        rows.push_back(row.cells());
    return rows;
}

struct Record {
    int id;
    std::string name;
    int count;
};

std::vector<Record> loadFixture(const std::string& path) {
    engine::FileUtils::getInstance()->setAssetRoot(std::string(CAGEBREAK_FIXTURES) + "/tables");
    std::vector<Record> out;
    const TableSchema<Record> schema{path.c_str(),
                                     {intColumn("id", &Record::id, kAnyCellNumber),
                                      textColumn("name", &Record::name),
                                      intColumn("count", &Record::count, kAnyCellNumber)}};
    // The callback takes over each record, so it copies the record and then deletes it.
    loadTable<Record>(schema, [&](Record* r) {
        out.push_back(*r);
        delete r;
    });
    engine::AutoreleasePool::instance().drain();
    return out;
}

} // namespace

TEST(CVSRow, CutsAtEveryCommaWithoutQuotingOrTrimming) {
    struct Case {
        const char* text;
        std::vector<Cells> rows;
    };
    // An empty cell between commas is kept, but nothing follows a final comma: "a,b," has two
    // cells and "," has one. An empty line is a row without cells, while empty text has no rows.
    const Case cases[] = {
        {"7,,3", {{"7", "", "3"}}},
        {"a,b,", {{"a", "b"}}},
        {"\"x,y\", z ", {{"\"x", "y\"", " z "}}},
        {"a\n\nb", {{"a"}, {}, {"b"}}},
        {"a\r\nb\r\n", {{"a\r"}, {"b\r"}}},
        {",", {{""}}},
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rowsOf(c.text), c.rows) << c.text;
}

TEST(CVSRow, CellsPastTheEndReadEmpty) {
    std::istringstream in("1,2\n");
    CVSRow row;
    row.readNextRow(in);
    EXPECT_EQ(row.size(), 2u);
    EXPECT_EQ(row[5], "");
}

TEST(TableReader, HeaderOnlyAndMissingFilesGiveEmptyTables) {
    EXPECT_TRUE(loadFixture("Info/HeaderOnly.csv").empty());
    EXPECT_TRUE(loadFixture("Info/NoSuchTable.csv").empty());
}

TEST(TableReader, LastRowWithoutLineEndIsRead) {
    auto rows = loadFixture("Info/NoFinalNewline.csv");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].name, "star");
    EXPECT_EQ(rows[1].count, 7);
}

TEST(TableReader, CrLfStaysInTheLastCellAndEmptyIntegerCellsReadZero) {
    auto rows = loadFixture("Info/CrLf.csv");
    ASSERT_EQ(rows.size(), 2u);
    // The last cell still ends in a carriage return, yet the number reads as 5.
    EXPECT_EQ(rows[0].count, 5);
    EXPECT_EQ(rows[1].id, 7);
    EXPECT_EQ(rows[1].name, "");
    EXPECT_EQ(rows[1].count, 3);
}

TEST(TableReader, MapFilesHaveNoHeader) {
    engine::FileUtils::getInstance()->setAssetRoot(std::string(CAGEBREAK_FIXTURES) + "/tables");
    int rows = 0;
    forEachTableRow("Info/NoFinalNewline.csv", TableHeader::None, [&](const CVSRow&) { ++rows; });
    // The same file gives two records through loadTable; with TableHeader::None its header line
    // counts as a third row.
    EXPECT_EQ(rows, 3);
    engine::AutoreleasePool::instance().drain();
}
