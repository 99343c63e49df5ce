// The save store under faults: foreign databases, another program's lock, a read-only file or
// folder, the file or its folder removed while the game runs, and the game killed mid-write.
#include "FixtureAssets.h"
#include "backends/sqlite/SqliteKeyValueStore.h"
#include "engine/platform/KeyValueStore.h"
#include "tests/support/SavedValues.h"
#include "tests/support/TempFolder.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <sqlite3.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Runs SQL on a file as another program would.
void sql(const std::string& path, const std::string& statements) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, statements.c_str(), nullptr, nullptr, &error), SQLITE_OK)
        << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

// Every key and value committed to the file, and its integrity check verdict.
struct Committed {
    std::map<std::string, long long> values;
    std::string integrity;
};

// Opened for writing, as the game opens it, so that a journal a kill left behind is rolled back.
Committed committed(const std::string& path) {
    Committed out;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW)
            out.integrity = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    out.values = savedValues(path);
    return out;
}

int countAside(const fs::path& folder) {
    int n = 0;
    for (const auto& entry : fs::directory_iterator(folder))
        n += entry.path().filename().string().find(".corrupt-") != std::string::npos;
    return n;
}

} // namespace

TEST(StoreFailure, AForeignDatabaseIsMovedAsideLikeACorruptOne) {
    struct Case {
        const char* what;
        const char* schema;
    };
    const Case cases[] = {
        {"other columns", "CREATE TABLE settings (key TEXT PRIMARY KEY, value INTEGER, note TEXT)"},
        {"no unique key", "CREATE TABLE settings (key TEXT, value INTEGER)"},
        {"a view", "CREATE TABLE t (key TEXT, value INTEGER); CREATE VIEW settings AS SELECT * FROM t"},
        {"another program's tables", "CREATE TABLE photos (id INTEGER PRIMARY KEY, data BLOB)"},
        {"a trigger that drops writes",
         "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL);"
         "CREATE TRIGGER quiet BEFORE INSERT ON settings BEGIN SELECT RAISE(IGNORE); END"},
    };
    for (const Case& c : cases) {
        TempFolder dir("cagebreak-foreign");
        const std::string path = dir.file("save.sqlite");
        sql(path, c.schema);
        LogCapture log;
        KeyValueStore* store = KeyValueStore::getInstance();
        EXPECT_TRUE(store->open(path)) << c.what;
        store->setIntegerForKey("coins", 7);
        EXPECT_TRUE(store->flush()) << c.what;
        store->close();
        EXPECT_EQ(countAside(dir.path()), 1) << c.what;
        ASSERT_EQ(log.lines.size(), 1u) << c.what;
        EXPECT_NE(log.lines[0].find("moved aside"), std::string::npos) << log.lines[0];
        EXPECT_EQ(committed(path).values["coins"], 7) << c.what;
    }
}

// Found by fuzzing: the pages are sound, but the key index sends each key to another key's row, so
// reads and writes went to the wrong keys.
TEST(StoreFailure, AnIndexPointingAtTheWrongRowsIsFoundAndTheFileMovedAside) {
    TempFolder dir("cagebreak-index");
    const std::string path = dir.file("save.sqlite");
    fs::copy_file(CAGEBREAK_FIXTURES "/saves/wrong-index.sqlite", path);
    LogCapture log;
    KeyValueStore* store = KeyValueStore::getInstance();
    ASSERT_TRUE(store->open(path));
    EXPECT_EQ(countAside(dir.path()), 1);
    EXPECT_TRUE(log.contains("moved aside"));
    store->setIntegerForKey("playerTiliNum", 42);
    ASSERT_TRUE(store->flush());
    store->close();
    ASSERT_TRUE(store->open(path));
    EXPECT_EQ(store->getIntegerForKey("playerTiliNum", 0), 42);
    store->close();
}

TEST(StoreFailure, AValueThatIsNoIntReadsAsTheDefault) {
    TempFolder dir("cagebreak-noint");
    const std::string path = dir.file("save.sqlite");
    sql(path, "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL);"
              "INSERT INTO settings VALUES ('big', 4294967304), ('text', 'lots'), ('fine', 12)");
    LogCapture log;
    KeyValueStore* store = KeyValueStore::getInstance();
    ASSERT_TRUE(store->open(path));
    EXPECT_EQ(store->getIntegerForKey("big", 5), 5);
    EXPECT_EQ(store->getIntegerForKey("text", 6), 6);
    EXPECT_EQ(store->getIntegerForKey("fine", 0), 12);
    store->close();
    EXPECT_EQ(log.lines.size(), 2u);
}

TEST(StoreFailure, ACommitThatMeetsAHeldLockIsRolledBackAndRetriedLosingNothing) {
    TempFolder dir("cagebreak-lock");
    const std::string path = dir.file("save.sqlite");
    // The desktop's store, whose wait for a lock the test shortens.
    auto* store = static_cast<SqliteKeyValueStore*>(KeyValueStore::getInstance());
    ASSERT_TRUE(store->open(path));
    store->setBusyTimeout(50);
    store->setIntegerForKey("before", 1);
    ASSERT_TRUE(store->flush());

    // Another program reads the file and keeps its read lock.
    sqlite3* reader = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &reader), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(reader, "BEGIN; SELECT count(*) FROM settings;", nullptr, nullptr, nullptr),
              SQLITE_OK);
    LogCapture log;
    store->setIntegerForKey("coins", 10);
    EXPECT_FALSE(store->flush());
    store->setIntegerForKey("stars", 3);
    store->setIntegerForKey("coins", 11);
    EXPECT_FALSE(store->flush());
    EXPECT_EQ(log.lines.size(), 1u); // one line for the whole stretch of failures
    EXPECT_EQ(store->getIntegerForKey("coins", 0), 11);
    EXPECT_EQ(store->pendingCount(), 2u);

    sqlite3_exec(reader, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(reader);
    store->setIntegerForKey("later", 4);
    EXPECT_TRUE(store->flush());
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_NE(log.lines[1].find("written again"), std::string::npos) << log.lines[1];
    const Committed c = committed(path);
    EXPECT_EQ(c.values,
              (std::map<std::string, long long>{{"before", 1}, {"coins", 11}, {"later", 4}, {"stars", 3}}));
    store->close();
}

// A read-only file or folder. Root writes anywhere, so the store runs in a child process that
// becomes an ordinary user first; the child reports what it saw in its exit status.
TEST(StoreFailure, AReadOnlySaveOrFolderIsLoggedOnceAndPlayGoesOnInMemory) {
    struct Case {
        const char* what;
        mode_t fileMode, folderMode;
    };
    for (const Case& c : {Case{"read-only file", 0444, 0755}, Case{"read-only folder", 0666, 0555}}) {
        TempFolder dir("cagebreak-readonly");
        const fs::path folder = dir.path() / "save";
        fs::create_directories(folder);
        const std::string path = (folder / "save.sqlite").string();
        sql(path, "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL);"
                  "INSERT INTO settings VALUES ('coins', 5)");
        ::chmod(dir.path().c_str(), 0755);
        ::chmod(path.c_str(), c.fileMode);
        ::chmod(folder.c_str(), c.folderMode);
        KeyValueStore::getInstance()->open(":memory:");
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            if (::geteuid() == 0 && ::setuid(65534) != 0)
                ::_exit(100);
            int lines = 0;
            engine::setLogSink([&](const std::string&) { ++lines; });
            KeyValueStore* store = KeyValueStore::getInstance();
            store->open(path);
            bool kept = store->getIntegerForKey("coins", 0) == 5;
            for (int i = 0; i < 5; ++i) {
                store->setIntegerForKey("coins", 6 + i);
                store->flush();
            }
            kept = kept && store->getIntegerForKey("coins", 0) == 10;
            ::_exit(kept ? lines : 50 + lines);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ::chmod(folder.c_str(), 0755);
        ASSERT_TRUE(WIFEXITED(status)) << c.what;
        EXPECT_EQ(WEXITSTATUS(status), 1) << c.what << ": one log line, values kept in memory";
        EXPECT_EQ(committed(path).values["coins"], 5) << c.what;
    }
}

TEST(StoreFailure, ASaveFileOrFolderRemovedWhileRunningIsWrittenAgainWithEverything) {
    for (const bool wholeFolder : {false, true}) {
        TempFolder dir("cagebreak-removed");
        const fs::path folder = dir.path() / "data" / "cagebreak";
        const std::string path = (folder / "save.sqlite").string();
        KeyValueStore* store = KeyValueStore::getInstance();
        ASSERT_TRUE(store->open(path));
        store->setIntegerForKey("first", 1);
        ASSERT_TRUE(store->flush());
        if (wholeFolder)
            fs::remove_all(dir.path() / "data");
        else
            fs::remove(path);

        LogCapture log;
        store->setIntegerForKey("second", 2);
        EXPECT_TRUE(store->flush());
        store->setIntegerForKey("third", 3);
        EXPECT_TRUE(store->flush());
        ASSERT_EQ(log.lines.size(), 1u) << wholeFolder;
        EXPECT_NE(log.lines[0].find("was removed; writing it again"), std::string::npos) << log.lines[0];
        store->close();
        const Committed c = committed(path);
        EXPECT_EQ(c.integrity, "ok");
        EXPECT_EQ(c.values, (std::map<std::string, long long>{{"first", 1}, {"second", 2}, {"third", 3}}))
            << wholeFolder;
    }
}

// The game is killed (SIGKILL) at a random moment of a burst of writes, many times over. Each
// flush writes ten keys at once; the child tells the test after each flush has returned. After
// every kill the file is sound, and holds every flushed burst whole.
TEST(StoreFailure, KilledDuringWritesManyTimesEveryFlushedValueSurvives) {
    TempFolder dir("cagebreak-kill");
    const std::string path = dir.file("save.sqlite");
    constexpr int kKeys = 10, kRuns = 30;
    std::mt19937 random(14);
    long long next = 1;
    for (int run = 0; run < kRuns; ++run) {
        KeyValueStore::getInstance()->open(":memory:");
        int reports[2];
        ASSERT_EQ(::pipe(reports), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(reports[0]);
            KeyValueStore* store = KeyValueStore::getInstance();
            store->open(path);
            for (long long value = next;; ++value) {
                for (int k = 0; k < kKeys; ++k) // appended: "k" + a temporary warns falsely at -O3
                    store->setIntegerForKey(std::string("k").append(std::to_string(k)),
                                            static_cast<int>(value));
                if (store->flush() && ::write(reports[1], &value, sizeof value) != sizeof value)
                    ::_exit(1);
            }
        }
        ::close(reports[1]);
        // Let a few bursts land first (however slow the disk), then kill at a random moment.
        long long reported = 0, value = 0;
        for (int seen = 0, wanted = 1 + static_cast<int>(random() % 4); seen < wanted; ++seen)
            if (::read(reports[0], &value, sizeof value) == sizeof value)
                reported = value;
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 3000));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        while (::read(reports[0], &value, sizeof value) == sizeof value)
            reported = value;
        ::close(reports[0]);
        ASSERT_GT(reported, 0) << "run " << run << ": the child wrote nothing";

        const Committed c = committed(path);
        ASSERT_EQ(c.integrity, "ok") << "run " << run;
        ASSERT_EQ(c.values.size(), static_cast<std::size_t>(kKeys)) << "run " << run;
        const long long stored = c.values.begin()->second;
        for (const auto& [key, v] : c.values)
            EXPECT_EQ(v, stored) << "run " << run << ": a burst was torn at " << key;
        // The last reported flush is there; at most one more, whose report the kill cut off.
        EXPECT_GE(stored, reported) << "run " << run;
        EXPECT_LE(stored, reported + 1) << "run " << run;
        next = stored + 1;
    }
}

TEST(StoreFailure, AFolderGivenAsTheSaveFileIsLeftAloneAndPlayGoesOnInMemory) {
    TempFolder dir("cagebreak-save-is-folder");
    const fs::path folder = dir.path() / "save.sqlite";
    fs::create_directories(folder);
    std::ofstream(folder / "keep.txt") << "the user's own file";
    LogCapture log;
    KeyValueStore* store = KeyValueStore::getInstance();
    EXPECT_FALSE(store->open(folder.string()));
    store->setIntegerForKey("coins", 5);
    EXPECT_EQ(store->getIntegerForKey("coins", 0), 5);
    store->open(":memory:");
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("is a folder, not a save file"), std::string::npos) << log.lines[0];
    EXPECT_TRUE(fs::exists(folder / "keep.txt"));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator{}), 1)
        << "nothing moved aside";
}
