// A first start: a new save file gets its table in the same commit as its first values, so the
// first start waits for the disk once, and nothing is lost on the way.
#include "FixtureAssets.h"
#include "backends/sqlite/SqliteKeyValueStore.h"
#include "engine/platform/KeyValueStore.h"
#include "tests/support/TempFolder.h"

#include <cstdint>
#include <fstream>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <string>

using namespace engine;

namespace {

// SQLite counts the commits made to a file in its header (bytes 24 to 27, big-endian).
std::uint32_t commitsMade(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    unsigned char header[28] = {};
    if (!file.read(reinterpret_cast<char*>(header), sizeof header))
        return 0; // no page written yet: no commit
    return (std::uint32_t{header[24]} << 24) | (std::uint32_t{header[25]} << 16) |
           (std::uint32_t{header[26]} << 8) | std::uint32_t{header[27]};
}

} // namespace

TEST(StoreFirstStart, TheTableAndTheFirstValuesAreOneCommit) {
    TempFolder dir("cagebreak-first-start");
    const std::string path = dir.file("save.sqlite");
    KeyValueStore* store = KeyValueStore::getInstance();
    ASSERT_TRUE(store->open(path));
    EXPECT_EQ(store->getIntegerForKey("coins", 7), 7); // read before there is a table: the default
    EXPECT_FALSE(store->hasKey("coins"));
    EXPECT_EQ(commitsMade(path), 0u);
    store->setIntegerForKey("coins", 30);
    store->setBoolForKey("sonudOn", false);
    ASSERT_TRUE(store->flush());
    EXPECT_EQ(commitsMade(path), 1u);
    store->setIntegerForKey("coins", 31);
    ASSERT_TRUE(store->flush());
    EXPECT_EQ(commitsMade(path), 2u);
    store->close();

    ASSERT_TRUE(store->open(path));
    EXPECT_EQ(store->getIntegerForKey("coins", 0), 31);
    EXPECT_FALSE(store->getBoolForKey("sonudOn", true));
    store->close();
}

TEST(StoreFirstStart, ANewFileLeftWithoutWritesOpensAgainAsAnEmptySave) {
    TempFolder dir("cagebreak-first-start-empty");
    const std::string path = dir.file("save.sqlite");
    KeyValueStore* store = KeyValueStore::getInstance();
    LogCapture log;
    ASSERT_TRUE(store->open(path));
    store->close();
    ASSERT_TRUE(store->open(path)); // not taken for a damaged file and moved aside
    EXPECT_EQ(store->getIntegerForKey("playerWinStage", 3), 3);
    store->setIntegerForKey("playerWinStage", 4);
    ASSERT_TRUE(store->flush());
    store->close();
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
    ASSERT_TRUE(store->open(path));
    EXPECT_EQ(store->getIntegerForKey("playerWinStage", 0), 4);
    store->close();
}

// The first commit fails while another program holds a lock: the table goes back with the values,
// and the retry makes both.
TEST(StoreFirstStart, AFailedFirstCommitIsRetriedWithItsTable) {
    TempFolder dir("cagebreak-first-start-lock");
    const std::string path = dir.file("save.sqlite");
    auto* store = static_cast<SqliteKeyValueStore*>(KeyValueStore::getInstance());
    ASSERT_TRUE(store->open(path));
    store->setBusyTimeout(50);
    sqlite3* reader = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &reader), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(reader, "BEGIN; SELECT count(*) FROM sqlite_master;", nullptr, nullptr, nullptr),
              SQLITE_OK);
    LogCapture log;
    store->setIntegerForKey("coins", 5);
    EXPECT_FALSE(store->flush());
    EXPECT_EQ(store->pendingCount(), 1u);
    EXPECT_EQ(store->getIntegerForKey("coins", 0), 5);

    sqlite3_exec(reader, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(reader);
    EXPECT_TRUE(store->flush());
    store->close();
    ASSERT_TRUE(store->open(path));
    EXPECT_EQ(store->getIntegerForKey("coins", 0), 5);
    store->close();
    EXPECT_EQ(log.lines.size(), 2u); // the failure once, and its end
}
