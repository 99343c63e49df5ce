// The map file is read by one reader: the level's store rows and the checks' map are the same
// codes, and the level logs the cells it could not read and the short rows as it always has.
#include "game/data/LevelFiles.h"
#include "tests/data/StoreFixture.h"
#include "tests/support/TempFolder.h"

#include <fstream>

namespace {

// Starts from the store that the base fixture loads out of the good tables, then moves the asset
// root to a folder of its own that holds just the one map. The next test's SetUp points the root
// back at the good tables.
class MapFileTest : public StoreFixture {
protected:
    // Reads `text` as the first level's map, as the level does, and returns the store's rows.
    std::vector<std::vector<int>> loadAsTheLevel(const std::string& text) {
        // An output stream does not create folders, so this comes before the write; on later calls
        // the folder is already there and nothing happens.
        std::filesystem::create_directories(assets.path() / "MapInfo");
        // The unnamed stream closes at the end of this statement, so the text is on disk before
        // the level reads it. Binary mode keeps a "\r" in a test cell as it was given.
        std::ofstream(assets.path() / "MapInfo/map1.csv", std::ios::binary | std::ios::trunc) << text;
        engine::FileUtils::getInstance()->setAssetRoot(assets.path().string());
        // Stages count from 0 and map files from 1, so stage 0 reads map1.csv.
        InfoVector::getInstance()->setPlayerStageNum(0);
        InfoVector::getInstance()->clearMapBattle();
        // Cleared just before the load, so afterwards the log holds only what reading this map
        // logged.
        log.clear();
        InfoManager::getInstance()->loadMapBattle();
        std::vector<std::vector<int>> rows;
        for (const _MapBattle* row : InfoVector::getInstance()->getMapBattle())
            rows.push_back(row->values);
        return rows;
    }

    TempFolder assets{"cagebreak-map-file"};
};

struct OddCell {
    const char* text;
    int value;
    const char* logged; // what the level logs for the cell, "" for nothing
};

// A number too large for an int reads as 0, not as the nearest limit, while 2147483647 itself
// still fits. A leading space or a trailing "\r" is accepted without a log line.
const OddCell kOddCells[] = {
    {"", 0, "MapInfo/map1.csv line 1, column 4: '' is not a whole number; it reads as 0"},
    {"x", 0, "MapInfo/map1.csv line 1, column 4: 'x' is not a whole number; it reads as 0"},
    {"3.5", 0, "MapInfo/map1.csv line 1, column 4: '3.5' is not a whole number; it reads as 0"},
    {"99999999999", 0,
     "MapInfo/map1.csv line 1, column 4: '99999999999' is beyond the whole numbers a cell can hold "
     "(-2147483648 to 2147483647); it reads as 0"},
    {"-2", -2, ""},
    {" 4", 4, ""},
    {"7\r", 7, ""},
    {"2147483647", 2147483647, ""},
};

} // namespace

TEST_F(MapFileTest, OddCellsReadTheSameForTheLevelAndTheChecks) {
    for (const OddCell& c : kOddCells) {
        // Four cells come first, so the odd one has index 4, the "column 4" of the log lines. Four
        // more make the nine a row needs, so no short-row line joins the log.
        const std::string text = std::string("-1,-1,-1,-1,") + c.text + ",-1,-1,-1,-1\n";
        const std::vector<std::vector<int>> rows = loadAsTheLevel(text);
        ASSERT_EQ(rows.size(), 1u) << c.text;
        EXPECT_EQ(rows[0][4], c.value) << "'" << c.text << "'";
        const LevelMap map = readLevelMap(1);
        EXPECT_EQ(map.codes, rows) << c.text;
        if (*c.logged) {
            EXPECT_EQ(log, std::vector<std::string>{c.logged}) << c.text;
            EXPECT_EQ(map.faults.size(), 1u) << c.text;
        } else {
            EXPECT_EQ(log, std::vector<std::string>{}) << c.text;
            EXPECT_EQ(map.faults, std::vector<std::string>{}) << c.text;
        }
    }
}

TEST_F(MapFileTest, ShortRowsArePaddedWithBlockedCellsAndLoggedInOrder) {
    const std::vector<std::vector<int>> rows = loadAsTheLevel("0,-1,-1\n-1,-1,-1,-1,-1,-1,-1,-1,-1\nx,2\n");
    const std::vector<std::vector<int>> expected = {{0, -1, -1, -2, -2, -2, -2, -2, -2},
                                                    {-1, -1, -1, -1, -1, -1, -1, -1, -1},
                                                    {0, 2, -2, -2, -2, -2, -2, -2, -2}};
    EXPECT_EQ(rows, expected);
    EXPECT_EQ(readLevelMap(1).codes, expected);
    const std::vector<std::string> logged = {
        "MapInfo/map1.csv row 0: 3 cells, a map row needs 9 (the rest are blocked cells)",
        "MapInfo/map1.csv row 2: 2 cells, a map row needs 9 (the rest are blocked cells)",
        "MapInfo/map1.csv line 3, column 0: 'x' is not a whole number; it reads as 0",
    };
    // The order counts too: both short rows are logged ahead of the unreadable cell.
    EXPECT_EQ(log, logged);
    EXPECT_EQ(readLevelMap(1).shortRows.size(), 2u);
}

TEST_F(MapFileTest, AnEmptyOrMissingMapLeavesNoRowsAndAMissingOneIsNamed) {
    EXPECT_EQ(loadAsTheLevel("").size(), 0u);
    EXPECT_EQ(log, std::vector<std::string>{});
    std::filesystem::remove(assets.path() / "MapInfo/map1.csv");
    // Loaded directly, because the helper would write the file again.
    InfoManager::getInstance()->loadMapBattle();
    EXPECT_EQ(InfoVector::getInstance()->getMapBattle().size(), 0u);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("missing file 'MapInfo/map1.csv'"), std::string::npos) << log[0];
    EXPECT_FALSE(readLevelMap(1).present);
}
