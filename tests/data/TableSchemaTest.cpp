// The one table schema: docs/formats.md shows it, and the shipped tables' headers follow it.
#include "game/data/TableSchema.h"
#include "tests/support/ReadFile.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace {

// The table of data files in docs/formats.md: from its header line to the first empty line.
std::string docsTable() {
    const std::string docs = readFile(CAGEBREAK_ASSETS "/../docs/formats.md");
    const std::size_t start = docs.find("| file | columns | header |\n");
    // Without this, substr would throw on a start of npos. The returned text makes the comparison
    // fail with a readable reason.
    if (start == std::string::npos)
        return "<no table of data files in docs/formats.md>";
    // The + 1 keeps the line end of the last table row. If no empty line follows, npos + 1 is 0,
    // the length wraps to a huge number and substr takes the rest of the file.
    return docs.substr(start, docs.find("\n\n", start) + 1 - start);
}

} // namespace

TEST(TableSchema, TheDocsShowEveryTableAsTheSchemaNamesIt) {
    EXPECT_EQ(docsTable(), tableSchemaMarkdown())
        << "docs/formats.md: replace the table of data files with the expected text above";
}

TEST(TableSchema, EveryShippedTableHeaderNamesTheSchemasColumns) {
    for (const TableShape& shape : allTableShapes()) {
        std::string expected;
        for (const std::string& column : shape.columns)
            expected += (expected.empty() ? "" : ",") + column;
        std::istringstream file(readFile(CAGEBREAK_ASSETS "/" + shape.file));
        std::string header;
        // getline drops the line feed only, so a header ending in a carriage return would not
        // match.
        std::getline(file, header);
        EXPECT_EQ(header, expected) << shape.file;
    }
}

TEST(TableSchema, EveryLoadedTableHasOneShapeWithNamedColumns) {
    const std::vector<TableShape> shapes = allTableShapes();
    // A fixed count, so adding or removing a table means changing this number too.
    EXPECT_EQ(shapes.size(), 13u);
    for (const TableShape& shape : shapes) {
        // Names and kinds are parallel lists, matched by position.
        EXPECT_EQ(shape.columns.size(), shape.kinds.size()) << shape.file;
        for (const std::string& column : shape.columns)
            EXPECT_FALSE(column.empty()) << shape.file;
    }
}
