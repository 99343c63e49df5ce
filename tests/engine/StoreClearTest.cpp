// The store-wide clear of the desktop's store, on a file and in memory: every key reads as absent
// at once, the next flush makes the file empty (and takes what was written since), and a clear that
// meets another program's lock is kept and done by a later flush, losing nothing.
#include "backends/sqlite/SqliteKeyValueStore.h"
#include "tests/support/SavedValues.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <map>
#include <sqlite3.h>
#include <string>

using engine::SqliteKeyValueStore;

namespace {

using Values = std::map<std::string, long long>;

void fill(SqliteKeyValueStore& store) {
    store.setIntegerForKey("itemCount0", 500);
    store.setBoolForKey("beginActionOn", true);
    store.setInteger64ForKey("TiLiLeftAt", 1700000000LL);
}

} // namespace

TEST(StoreClear, EveryKeyGoesAndOnlyWhatIsWrittenAfterIsKept) {
    struct Case {
        const char* name;
        bool flushBefore; // the values were committed before the clear, or still pending
        bool writeAfter;  // a value is written between the clear and the flush
    };
    for (const Case& c :
         {Case{"committed", true, false}, Case{"pending", false, false},
          Case{"committed, then a write", true, true}, Case{"pending, then a write", false, true}}) {
        SCOPED_TRACE(c.name);
        TempFolder dir("cagebreak-clear");
        const std::string path = dir.file("save.sqlite");
        SqliteKeyValueStore store;
        ASSERT_TRUE(store.open(path));
        fill(store);
        if (c.flushBefore) {
            ASSERT_TRUE(store.flush());
        }
        store.clear();
        EXPECT_FALSE(store.hasKey("itemCount0"));
        EXPECT_EQ(store.getIntegerForKey("itemCount0", 7), 7);
        EXPECT_FALSE(store.getBoolForKey("beginActionOn", false));
        EXPECT_EQ(store.getInteger64ForKey("TiLiLeftAt", -1), -1);
        EXPECT_GE(store.pendingCount(), 1u); // the clear is not durable yet
        if (c.writeAfter)
            store.setBoolForKey("sonudOn", false);
        EXPECT_EQ(store.getBoolForKey("sonudOn", true), !c.writeAfter);
        ASSERT_TRUE(store.flush());
        EXPECT_EQ(store.pendingCount(), 0u);
        const Values expected = c.writeAfter ? Values{{"sonudOn", 0}} : Values{};
        EXPECT_EQ(savedValues(path), expected);
        store.close();
        ASSERT_TRUE(store.open(path)); // the next run finds the same
        EXPECT_FALSE(store.hasKey("itemCount0"));
        EXPECT_EQ(store.hasKey("sonudOn"), c.writeAfter);
        store.close();
    }
}

TEST(StoreClear, AClearNotYetFlushedIsDoneWhenTheStoreCloses) {
    TempFolder dir("cagebreak-clear-close");
    const std::string path = dir.file("save.sqlite");
    SqliteKeyValueStore store;
    ASSERT_TRUE(store.open(path));
    fill(store);
    ASSERT_TRUE(store.flush());
    store.clear();
    store.close();
    EXPECT_EQ(savedValues(path), Values{});
}

TEST(StoreClear, InMemoryTheStoreIsEmptiedToo) {
    SqliteKeyValueStore store; // in memory until opened
    fill(store);
    ASSERT_TRUE(store.flush());
    store.setIntegerForKey("playerTiliNum", 3);
    store.clear();
    EXPECT_FALSE(store.hasKey("itemCount0"));
    EXPECT_FALSE(store.hasKey("playerTiliNum"));
    ASSERT_TRUE(store.flush());
    EXPECT_FALSE(store.hasKey("itemCount0"));
    store.setIntegerForKey("playerTiliNum", 4);
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(store.getIntegerForKey("playerTiliNum", 0), 4);
}

TEST(StoreClear, AClearThatMeetsAHeldLockIsKeptForTheNextFlush) {
    TempFolder dir("cagebreak-clear-lock");
    const std::string path = dir.file("save.sqlite");
    SqliteKeyValueStore store;
    ASSERT_TRUE(store.open(path));
    store.setBusyTimeout(50);
    fill(store);
    ASSERT_TRUE(store.flush());
    sqlite3* reader = nullptr; // another program keeps a read lock on the file
    ASSERT_EQ(sqlite3_open(path.c_str(), &reader), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(reader, "BEGIN; SELECT count(*) FROM settings;", nullptr, nullptr, nullptr),
              SQLITE_OK);
    store.clear();
    store.setIntegerForKey("playerTiliNum", 50);
    EXPECT_FALSE(store.flush());
    EXPECT_FALSE(store.hasKey("itemCount0")); // still cleared for the game
    EXPECT_EQ(store.getIntegerForKey("playerTiliNum", 0), 50);
    sqlite3_exec(reader, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(reader);
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(savedValues(path), (Values{{"playerTiliNum", 50}}));
    store.close();
}
