// Tables of 100,000 rows are checked and loaded in time linear in their size (a quadratic step
// would outlast the test's time limit by hours); a table over the size limit is refused whole
// with one line.

#include "game/data/ContentCheck.h"
#include "game/data/TableReader.h"
#include "game/data/TableSchema.h"
#include "tests/data/StoreFixture.h"
#include "tests/support/GrownTable.h"

#include <algorithm>

namespace {

constexpr int kRows = 100000;
// The tables grown, the fixture's own.
const char* const kGood = CAGEBREAK_FIXTURES "/data/good";

// The level table (each level costs a look at its layout, for the first 999 rows), the object
// kinds and the routes, which the levels look rows up in.
const std::vector<std::string>& tables() {
    static const std::vector<std::string> files = {mapInfoSchema().file, mapItemInfoSchema().file,
                                                   guardPathInfoSchema().file};
    return files;
}

class LargeTable : public StoreFixture {
protected:
    void TearDown() override {
        engine::FileUtils::getInstance()->setAssetOverlay("");
        StoreFixture::TearDown();
    }
};

} // namespace

TEST_F(LargeTable, TablesOfAHundredThousandRowsAreCheckedAndLoaded) {
    const std::filesystem::path overlay = folder / "overlay";
    for (const std::string& table : tables())
        writeGrownTable(kGood, overlay, table, kRows);
    engine::FileUtils::getInstance()->setAssetOverlay(overlay.string());
    const std::vector<std::string> violations = checkTableContent();
    EXPECT_FALSE(violations.empty()) << "rows past the id ranges are named";
    for (const std::string& line : violations)
        EXPECT_EQ(line.find("over the limit"), std::string::npos) << line;
    log.clear();
    startRun();
    EXPECT_EQ(store()->getMapInfo().size(), static_cast<std::size_t>(kRows));
    EXPECT_EQ(store()->getMapItemInfo().size(), static_cast<std::size_t>(kRows));
    EXPECT_EQ(store()->getGuardPathInfo().size(), static_cast<std::size_t>(kRows));
}

TEST_F(LargeTable, ATableOverTheLimitIsRefusedWholeInOneLine) {
    const std::filesystem::path overlay = folder / "overlay";
    const std::string table = loadInfoSchema().file;
    writeGrownTable(kGood, overlay, table, kMaxTableBytes / 8); // lines of at least nine bytes each
    ASSERT_GT(std::filesystem::file_size(overlay / table), kMaxTableBytes);
    engine::FileUtils::getInstance()->setAssetOverlay(overlay.string());

    const std::vector<std::string> violations = checkTableContent();
    ASSERT_FALSE(violations.empty());
    const auto refused = std::count_if(violations.begin(), violations.end(), [&](const std::string& line) {
        return line.rfind(table + ": is ", 0) == 0 &&
               line.find("over the limit of 8388608 bytes") != std::string::npos;
    });
    EXPECT_EQ(refused, 1);

    log.clear();
    int rows = 0;
    EXPECT_FALSE(forEachTableRow(table, TableHeader::Skip, [&](const CVSRow&) { ++rows; }));
    EXPECT_EQ(rows, 0);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("it is read as empty"), std::string::npos) << log[0];
}
