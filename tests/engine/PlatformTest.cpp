/*
 * Checks file reading and the saved settings against real files in a temporary folder. The file
 * tests point the shared FileUtils at a root, sometimes with an overlay on top, and read through
 * relative paths. The store tests write, close and open again, so that what they read must have
 * come from disk. Both objects are shared by the process: each test sets its own root or opens its
 * own path, and the store tests close the store before their folder goes.
 */
#include "FixtureAssets.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A new folder that is deleted with all it holds at the end of the test. It is declared first in
// each test, so it is destroyed after the locals that follow it.
class TempDir {
public:
    TempDir() {
        // mkdtemp writes the chosen name over the six X characters, so it needs a string it may
        // change.
        std::string pattern = (fs::temp_directory_path() / "cagebreak-test-XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    ~TempDir() {
        // With an error code remove_all reports a failure instead of throwing, which a destructor
        // must not do.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    fs::path path;
};

void writeFile(const fs::path& p, const std::string& bytes) {
    fs::create_directories(p.parent_path());
    // The stream is a temporary, so it is flushed and closed by the end of the statement and the
    // bytes are there for the next reader.
    std::ofstream(p, std::ios::binary) << bytes;
}

} // namespace

TEST(FileUtils, ReadsInsideTheRootAndRefusesPathsThatLeaveIt) {
    TempDir dir;
    writeFile(dir.path / "assets" / "Info" / "a.csv", "x,y\n");
    // This file really exists, so an empty result for it means the path was refused and not merely
    // not found.
    writeFile(dir.path / "secret.txt", "do not read");
    FileUtils* files = FileUtils::getInstance();
    files->setAssetRoot((dir.path / "assets").string());
    EXPECT_EQ(files->getStringFromFile("Info/a.csv"), "x,y\n");

    // Straight up, down and then up twice, an absolute path, and the parent folder itself.
    const char* refused[] = {"../secret.txt", "Info/../../secret.txt", "/etc/passwd", ".."};
    for (const char* path : refused) {
        LogCapture log;
        EXPECT_EQ(files->getStringFromFile(path), "") << path;
        ASSERT_EQ(log.lines.size(), 1u) << path;
        EXPECT_NE(log.lines[0].find("refused"), std::string::npos) << log.lines[0];
        // Asked after the lines are counted, so anything it might log does not disturb the count.
        EXPECT_FALSE(files->isFileExist(path));
    }
}

TEST(FileUtils, AnOverlayServesItsOwnFilesFirstAndTheRootTheRest) {
    TempDir dir;
    writeFile(dir.path / "assets" / "Info" / "a.csv", "root a\n");
    writeFile(dir.path / "assets" / "Info" / "b.csv", "root b\n");
    // The overlay has only a.csv, so b.csv can be served only by falling back to the root.
    writeFile(dir.path / "pack" / "Info" / "a.csv", "pack a\n");
    writeFile(dir.path / "outside.txt", "do not read");
    FileUtils* files = FileUtils::getInstance();
    files->setAssetRoot((dir.path / "assets").string());
    files->setAssetOverlay((dir.path / "pack").string());
    EXPECT_EQ(files->getStringFromFile("Info/a.csv"), "pack a\n");
    EXPECT_EQ(files->getStringFromFile("Info/b.csv"), "root b\n");
    EXPECT_TRUE(files->isFileExist("Info/b.csv"));
    // The file lies beside both folders, so the path would reach it from the root as well as from
    // the overlay.
    EXPECT_FALSE(files->isFileExist("../outside.txt"));
    files->setAssetRoot((dir.path / "assets").string()); // a new root drops the overlay
    EXPECT_EQ(files->getStringFromFile("Info/a.csv"), "root a\n");
}

TEST(FileUtils, MissingFileReadsEmptyWithOneLogLine) {
    TempDir dir;
    FileUtils::getInstance()->setAssetRoot(dir.path.string());
    LogCapture log;
    EXPECT_EQ(FileUtils::getInstance()->getStringFromFile("Info/none.csv"), "");
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("Info/none.csv"), std::string::npos);
}

TEST(KeyValueStore, ValuesSurviveClosingAndReopening) {
    TempDir dir;
    // The folder "nested" does not exist yet, so opening has to create it.
    const std::string path = (dir.path / "nested" / "save.sqlite").string();
    KeyValueStore* store = KeyValueStore::getInstance();
    ASSERT_TRUE(store->open(path));
    EXPECT_EQ(store->getIntegerForKey("coins", 12), 12);
    EXPECT_TRUE(store->getBoolForKey("sound", true));
    store->setIntegerForKey("coins", 345);
    store->setIntegerForKey("negative", -7);
    store->setBoolForKey("sound", false);
    store->flush();
    store->close();

    ASSERT_TRUE(store->open(path));
    // The defaults passed from here on differ from the stored values, so a lost value cannot pass
    // for a kept one.
    EXPECT_EQ(store->getIntegerForKey("coins", 0), 345);
    EXPECT_EQ(store->getIntegerForKey("negative", 0), -7);
    EXPECT_FALSE(store->getBoolForKey("sound", true));
    // Keys are data, never SQL.
    store->setIntegerForKey("x'); DROP TABLE settings; --", 1);
    store->flush();
    EXPECT_EQ(store->getIntegerForKey("coins", 0), 345);
    store->close();
}

TEST(KeyValueStore, ClosingCommitsWhatIsPending) {
    TempDir dir;
    const std::string path = (dir.path / "save.sqlite").string();
    KeyValueStore* store = KeyValueStore::getInstance();
    ASSERT_TRUE(store->open(path));
    store->setIntegerForKey("a", 1);
    store->flush();
    // Left unflushed on purpose. If closing dropped it, the flushed 1 would be read back instead
    // of 2.
    store->setIntegerForKey("a", 2);
    store->close();
    ASSERT_TRUE(store->open(path));
    EXPECT_EQ(store->getIntegerForKey("a", 0), 2);
    store->close();
}

TEST(KeyValueStore, ACorruptFileIsMovedAsideAndTheGameStartsFromDefaults) {
    TempDir dir;
    const fs::path path = dir.path / "save.sqlite";
    // A fixed formula fills the file, so each run sees the same bytes. The first is 13, which
    // already rules out a valid SQLite header.
    std::string junk(4096, '\0');
    for (std::size_t i = 0; i < junk.size(); ++i)
        junk[i] = static_cast<char>((i * 7919 + 13) % 251);
    writeFile(path, junk);

    LogCapture log;
    KeyValueStore* store = KeyValueStore::getInstance();
    EXPECT_TRUE(store->open(path.string()));
    EXPECT_EQ(store->getIntegerForKey("coins", 50), 50);
    // Writing and flushing shows that the store put in place of the damaged one can be used.
    store->setIntegerForKey("coins", 3);
    store->flush();
    store->close();

    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("moved aside"), std::string::npos) << log.lines[0];
    // The end of the new name is not known here, so the files are matched by how their names
    // begin; exactly one must turn up.
    std::vector<fs::path> aside;
    for (const auto& entry : fs::directory_iterator(dir.path))
        if (entry.path().filename().string().rfind("save.sqlite.corrupt-", 0) == 0)
            aside.push_back(entry.path());
    ASSERT_EQ(aside.size(), 1u);
    // The damaged bytes are kept for the player, untouched.
    std::ifstream in(aside[0], std::ios::binary);
    // The extra brackets round the first iterator keep the line from being read as a function
    // declaration.
    std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(kept, junk);
    // The log line has to give the new name, so that the damaged file can be found.
    EXPECT_NE(log.lines[0].find(aside[0].filename().string()), std::string::npos);
}
