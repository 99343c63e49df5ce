// A screen or overlay whose layout is broken (empty, or not JSON) shows one line saying so, and a
// tap on it leads on: no broken file can lock the player in. One row per screen. The content
// check names each of these files too.

#include "game/screens/BrokenScreen.h"
#include "apps/harness/BattleScript.h"
#include "apps/harness/Harness.h"
#include "apps/harness/ScreenScript.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/platform/FileUtils.h"
#include "engine/runtime/Director.h"
#include "engine/ui/Text.h"
#include "game/app/LevelStart.h"
#include "game/battle/GameBattleLayer.h"
#include "game/data/InfoVector.h"
#include "game/data/ScreenFiles.h"
#include "game/screens/GameBalanceLayer.h"
#include "game/screens/GameRoleLayer.h"
#include "game/screens/GameShopLayer.h"
#include "game/screens/ScreenFilesCheck.h"
#include "game/screens/TiShiLayer.h"
#include "tests/support/TempFolder.h"

#include <fstream>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Breaks one layout file at a time in a temporary overlay folder and checks that the player is
// told and can go on. The first test walks rows(), where each row ties a layout path to a function
// that opens its screen and a predicate that tells whether the tap led on. It writes the broken
// file, launches a harness over it, opens the screen, taps the notice and polls the predicate. The
// second test runs without a harness: it points FileUtils at the overlay itself and reads the
// lines checkScreenFiles returns.
void addOverMap(engine::Node* overlay) {
    engine::Director::getInstance()->getRunningScene()->addChild(overlay, 99);
}

// The way to the screen, and how to tell that the tap led on.
struct Row {
    const char* screen;
    const char* layout;
    std::function<void(Harness&)> open;
    std::function<bool(Harness&)> ledOn;
};

bool onScreen(Harness& h, const char* name) {
    return h.sceneName() == name;
}
// Both halves count: an overlay that went away but left touch switched off would still lock the
// player in.
bool overlayGone(Harness& h) {
    return h.overlayNames().empty() && InfoVector::getInstance()->getTouchOn();
}
// The helpers that assert return void because a fatal gtest assertion leaves its function with a
// plain return.
void gotoMap(Harness& h) {
    std::string error;
    ASSERT_TRUE(gotoScreen(h, "map", error)) << error;
}
void gotoLevelTwo(Harness& h) {
    std::string error;
    ASSERT_TRUE(gotoLevel(h, 2, error)) << error;
    // The battle is tested for null first, since the poll may run before the level's scene is
    // there.
    ASSERT_TRUE(h.until([] { return runningBattle() && runningBattle()->introDone; }, 5));
}
void showInLevel(Harness& h, int kind) {
    gotoLevelTwo(h);
    // The level already holds its balance layer, so it is fetched by tag and made visible, where
    // the level-start row creates a new one.
    auto* balance =
        dynamic_cast<GameBalanceLayer*>(runningBattle()->getChildByTag(GameBattleLayer::balanceLayerTag));
    ASSERT_NE(balance, nullptr);
    balance->setVisible(true);
    balance->showLayer(kind);
}

const std::vector<Row>& rows() {
    // Four rows share the balance layout but differ in where the tap leads: the level-start panel
    // just closes, while pause, win and loss leave the level for GameCityLayer. The title row
    // opens nothing, because launching already lands on that screen.
    static const std::vector<Row> table = {
        {"title", screenfile::kTitle, [](Harness&) {}, [](Harness& h) { return onScreen(h, "GameLoading"); }},
        {"world map", screenfile::kCityMap, gotoMap, [](Harness& h) { return onScreen(h, "GameMenuLayer"); }},
        {"level-start panel", screenfile::kBalance,
         [](Harness& h) {
             gotoMap(h);
             InfoVector::getInstance()->setTouchOn(false); // as the level button leaves it
             auto* panel = GameBalanceLayer::create();
             addOverMap(panel);
             panel->showLayer(GameBalanceLayer::kLevelStart);
         },
         overlayGone},
        {"pause", screenfile::kBalance, [](Harness& h) { showInLevel(h, GameBalanceLayer::kPause); },
         [](Harness& h) { return onScreen(h, "GameCityLayer"); }},
        {"win", screenfile::kBalance, [](Harness& h) { showInLevel(h, GameBalanceLayer::kWin); },
         [](Harness& h) { return onScreen(h, "GameCityLayer"); }},
        {"loss", screenfile::kBalance, [](Harness& h) { showInLevel(h, GameBalanceLayer::kLoss); },
         [](Harness& h) { return onScreen(h, "GameCityLayer"); }},
        {"shop", screenfile::kShop,
         [](Harness& h) {
             gotoMap(h);
             // Touch is switched off beforehand so that overlayGone can pass only if closing the
             // shop switches it on again.
             InfoVector::getInstance()->setTouchOn(false);
             auto* shop = GameShopLayer::create();
             addOverMap(shop);
             shop->showLayer(GameShopLayer::kItemTab, 1);
         },
         overlayGone},
        {"roles", screenfile::kShop,
         [](Harness& h) {
             gotoMap(h);
             InfoVector::getInstance()->setTouchOn(false);
             auto* roles = GameRoleLayer::create();
             addOverMap(roles);
             roles->showLayer(1);
         },
         overlayGone},
        {"prompt", screenfile::kPrompt,
         [](Harness& h) {
             gotoMap(h);
             auto* prompt = TiShiLayer::create();
             ASSERT_NE(prompt, nullptr);
             addOverMap(prompt);
             prompt->showLayer(TiShiLayer::kNotEnoughCoins);
         },
         overlayGone},
    };
    return table;
}

} // namespace

TEST(BrokenScreen, EachScreenWithABrokenLayoutSaysSoInOneLineAndATapLeadsOn) {
    for (const Row& row : rows())
        for (const char* content : {"", "{ not json"}) {
            const std::string what = std::string(row.screen) + (*content ? ", garbage" : ", empty");
            TempFolder overlay("cagebreak-broken-screen");
            // The layout path contains folders, and an ofstream does not create them.
            std::filesystem::create_directories((overlay.path() / row.layout).parent_path());
            // The temporary stream closes at the end of this statement, so the content is on disk
            // before the harness launches.
            std::ofstream(overlay.path() / row.layout) << content;
            int lines = 0; // that name the broken file
            Harness h({CAGEBREAK_ASSETS, "", overlay.path().string()});
            // Installed before launch so that a title layout that fails during launch is counted
            // too. A line adds 1 if it contains the path, however often it does.
            engine::setLogSink(
                [&](const std::string& line) { lines += line.find(row.layout) != std::string::npos; });
            h.launch();
            h.frames(1);
            row.open(h);
            h.frames(30);
            engine::Node* notice = h.findNode(BrokenScreen::kName);
            ASSERT_NE(notice, nullptr) << what;
            auto* text = dynamic_cast<engine::ui::Text*>(notice->getChildren().at(0));
            ASSERT_NE(text, nullptr) << what;
            EXPECT_NE(text->getString().find(row.layout), std::string::npos)
                << what << ": " << text->getString();
            std::string error;
            ASSERT_TRUE(h.tap(BrokenScreen::kName, error)) << what << ": " << error;
            EXPECT_TRUE(h.until([&] { return row.ledOn(h); }, 3)) << what << ": the tap led nowhere";
            // The sink refers to lines and row, which end with this iteration, so it is removed
            // before they go.
            engine::setLogSink(nullptr);
            // The count covers opening, waiting and tapping, so a screen that logged the fault
            // again on a later frame would fail here.
            EXPECT_EQ(lines, 1) << what << ": one log line for the fault";
        }
}

TEST(BrokenScreen, TheContentCheckNamesEachBrokenScreenFileInOneLine) {
    for (const ScreenFile& file : everyScreenFile()) {
        TempFolder overlay("cagebreak-broken-file");
        std::filesystem::create_directories((overlay.path() / file.path).parent_path());
        std::ofstream(overlay.path() / file.path) << "{ broken";
        // FileUtils is set by hand because no harness does it in this test.
        engine::FileUtils::getInstance()->setAssetRoot(CAGEBREAK_ASSETS);
        engine::FileUtils::getInstance()->setAssetOverlay(overlay.path().string());
        const std::vector<std::string> lines = checkScreenFiles();
        engine::AutoreleasePool::instance().drain(); // the layouts it built, as a frame's end would
        // FileUtils is shared and outlives this iteration's folder, so the overlay is taken off
        // before the assertion below can return early.
        engine::FileUtils::getInstance()->setAssetOverlay("");
        ASSERT_EQ(lines.size(), 1u) << file.path;
        // rfind from position 0 can match only at the start, so the line must begin with the
        // screen's name and the path, and may end in any detail.
        EXPECT_EQ(lines[0].rfind(std::string(file.screen) + ": " + file.path, 0), 0u) << lines[0];
    }
}
