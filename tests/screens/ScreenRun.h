#pragma once

#include "apps/harness/Harness.h"
#include "apps/harness/ScreenScript.h"
#include "apps/harness/Script.h"
#include "engine/platform/KeyValueStore.h"

#include <ctime>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>

// The real game over the shipped assets with a save file of its own in a temporary folder, so a
// test can stop the game and start it again on the same save (a restart) at any wall-clock time.
class ScreenRun : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id too: the same test may run in other checkouts on this machine at once.
        folder_ = std::filesystem::temp_directory_path() /
                  ("cagebreak-screens-" + std::string(test->test_suite_name()) + "-" + test->name() + "-" +
                   std::to_string(::getpid()));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override {
        game.reset();
        std::filesystem::remove_all(folder_);
    }

    // Local wall-clock time.
    static std::time_t local(int year, int month, int day, int hour, int minute, int second) {
        std::tm t{};
        t.tm_year = year - 1900;
        t.tm_mon = month - 1;
        t.tm_mday = day;
        t.tm_hour = hour;
        t.tm_min = minute;
        t.tm_sec = second;
        t.tm_isdst = -1;
        return std::mktime(&t);
    }

    // Starts the game (after stopping the one running) with its wall clock at `now`, on the
    // named save file of the test's folder; the title is on screen when this returns.
    Harness& start(std::time_t now, const std::string& save = "save.sqlite") {
        game.reset();
        game = std::make_unique<Harness>(
            Harness::Options{CAGEBREAK_ASSETS, (folder_ / save).string(), overlay_});
        game->setClock(now);
        game->launch();
        game->frames(1);
        return *game;
    }
    // Files of this folder are read before the shipped assets' by the games started after it.
    void useAssetOverlay(const std::filesystem::path& overlay) { overlay_ = overlay.string(); }
    // The test's own folder, removed after the test.
    const std::filesystem::path& folder() const { return folder_; }
    // A save file of the test's folder.
    std::filesystem::path savePath(const std::string& save = "save.sqlite") const { return folder_ / save; }
    void storeInt(const std::string& key, long long value) {
        engine::KeyValueStore::getInstance()->setInteger64ForKey(key, value);
        engine::KeyValueStore::getInstance()->flush();
    }
    void gotoScreen(const std::string& screen) {
        std::string error;
        ASSERT_TRUE(::gotoScreen(*game, screen, error)) << error;
    }

    std::unique_ptr<Harness> game;

private:
    std::filesystem::path folder_;
    std::string overlay_;
};

// Runs script lines on the game; "" when they all ran, else the script's error text.
inline std::string runLines(Harness& harness, const std::string& script) {
    std::istringstream in(script);
    std::ostringstream out, err;
    return runScript(in, harness, out, err) == 0 ? "" : err.str();
}
