#pragma once

#include "backends/headless/RecordingAudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "game/data/InfoManager.h"
#include "game/data/InfoVector.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <sqlite3.h>
#include <string>
#include <unistd.h>
#include <vector>

// The game's store over a real SQLite save file in a temporary folder, with the tables of a
// fixture asset folder loaded as the title and loading screens load them.
class StoreFixture : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id too: the same test may run in other checkouts on this machine at once.
        folder = std::filesystem::temp_directory_path() /
                 ("cagebreak-data-" + std::string(test->test_suite_name()) + "-" + test->name() + "-" +
                  std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        savePath = (folder / "save.sqlite").string();
        previousSink = engine::setLogSink([this](const std::string& line) { log.push_back(line); });
        engine::AudioEngine::setInstance(&audio);
        useAssets("good");
        engine::KeyValueStore::getInstance()->open(savePath);
        startRun();
    }

    void TearDown() override {
        engine::KeyValueStore::getInstance()->close();
        InfoVector::getInstance()->resetForNewRun();
        engine::AutoreleasePool::instance().drain();
        engine::AudioEngine::setInstance(nullptr);
        engine::setLogSink(std::move(previousSink));
        std::filesystem::remove_all(folder);
    }

    static void useAssets(const std::string& fixture) {
        engine::FileUtils::getInstance()->setAssetRoot(std::string(CAGEBREAK_FIXTURES) + "/data/" + fixture);
    }

    // A launch of the game: a fresh store, the sound table at the title, the rest at loading.
    void startRun() {
        InfoVector::getInstance()->resetForNewRun();
        InfoManager::getInstance()->LoadAllTheMusicInfo();
        InfoManager::getInstance()->loadAllInfo();
        engine::AutoreleasePool::instance().drain();
    }

    // Quits and starts the game again on the same save file.
    void restart() {
        engine::KeyValueStore::getInstance()->close();
        engine::KeyValueStore::getInstance()->open(savePath);
        startRun();
    }

    // A first launch: the save file is deleted before the game starts.
    void firstLaunch() {
        engine::KeyValueStore::getInstance()->close();
        std::filesystem::remove(savePath);
        engine::KeyValueStore::getInstance()->open(savePath);
        startRun();
    }

    // What another reader of the save file sees now: only what has been committed (flushed).
    std::optional<long long> committed(const std::string& key) const {
        sqlite3* db = nullptr;
        std::optional<long long> value;
        if (sqlite3_open_v2(savePath.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* stmt = nullptr;
            if (sqlite3_prepare_v2(db, "SELECT value FROM settings WHERE key = ?1", -1, &stmt, nullptr) ==
                SQLITE_OK) {
                sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
                if (sqlite3_step(stmt) == SQLITE_ROW)
                    value = sqlite3_column_int64(stmt, 0);
            }
            sqlite3_finalize(stmt);
        }
        sqlite3_close(db);
        return value;
    }

    static InfoVector* store() { return InfoVector::getInstance(); }

    std::filesystem::path folder;
    std::string savePath;
    std::vector<std::string> log;
    headless::RecordingAudioEngine audio;
    engine::LogSink previousSink;
};
