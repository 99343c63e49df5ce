#pragma once

#include "apps/harness/BattleScript.h"
#include "apps/harness/Harness.h"
#include "apps/harness/OverlayScript.h"
#include "engine/runtime/Director.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/Widget.h"
#include "engine/ui/WidgetLookup.h"
#include "game/battle/GameBattleLayer.h"
#include "game/data/InfoManager.h"
#include "game/data/InfoVector.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <unistd.h>

// The shipped game running headless on a save file of its own in a temporary folder, with the
// tables and sheets loaded as the loading screen loads them. Tests put overlays over the running
// scene (or open a level) and press their widgets as a finger would.
class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        savePath = (std::filesystem::temp_directory_path() /
                    ("cagebreak-screens-" + std::to_string(::getpid()) + "-" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".sqlite"))
                       .string();
        std::filesystem::remove(savePath);
        startRun();
    }
    void TearDown() override {
        harness.reset();
        std::filesystem::remove(savePath);
    }

    // A launch of the game on the same save file, with everything loaded.
    void startRun() {
        harness.reset();
        harness = std::make_unique<Harness>(Harness::Options{CAGEBREAK_ASSETS, savePath});
        harness->launch();
        harness->frames(1);
        InfoManager::getInstance()->LoadAllTheMusicInfo();
        InfoManager::getInstance()->loadAllInfo();
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("Image/shopIcon.plist",
                                                                         "Image/shopIcon.png");
        store = InfoVector::getInstance();
    }

    // Adds the overlay over the running scene at z-order 99, as the world map does.
    template <class T> T* addOverlay(T* layer) {
        engine::Director::getInstance()->getRunningScene()->addChild(layer, 99);
        return layer;
    }
    // Opens level `number` with its item tutorial seen already, and waits out its intro, which
    // takes the touches while it plays. (The first level's guided course takes them afterwards:
    // tests that press over a level use the others.)
    void openLevel(int number) {
        store->setGuideItemType(number - 1, true);
        std::string error;
        ASSERT_TRUE(gotoLevel(*harness, number, error)) << error;
        ASSERT_TRUE(harness->until([] { return runningBattle() && runningBattle()->introDone; }, 5));
    }

    engine::ui::Widget* widget(engine::Node* root, const std::string& path) {
        return engine::ui::findWidgetByPath(root, path);
    }
    bool shown(engine::Node* root, const std::string& path) {
        engine::Node* w = widget(root, path);
        return w && w->isShown();
    }
    // Presses and releases the widget at its centre.
    void press(engine::Node* w) {
        ASSERT_NE(w, nullptr);
        const engine::Size s = w->getContentSize();
        const engine::Vec2 centre = w->convertToWorldSpace({s.width / 2, s.height / 2});
        harness->down(centre);
        harness->up(centre);
    }
    void press(engine::Node* root, const std::string& path) { press(widget(root, path)); }
    nlohmann::json overlay() { return overlaySection(*harness); }
    std::string sceneName() { return harness->sceneName(); }

    std::string savePath;
    std::unique_ptr<Harness> harness;
    InfoVector* store = nullptr;
};
