// The game in a web page: the real game on the web backend. The page passes "--level N" (from
// its address, "?level=N") to open a level straight away, as the desktop program's --level does.

#include "backends/web/WebCalls.h"
#include "backends/web/WebPage.h"
#include "engine/base/Log.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/View.h"
#include "engine/scene/Node.h"
#include "game/app/GameApp.h"
#include "game/app/HostKeys.h"
#include "game/app/LevelStart.h"
#include "game/app/RunningScreen.h"
#include "game/battle/GameBattleLayer.h"
#include "game/data/InfoVector.h"
#include "game/data/SaveSchema.h"
#include "game/host/AndroidCallBack.h"
#include "game/report/HintReport.h"
#include "game/report/LevelProgress.h"
#include "game/report/MapState.h"
#include "game/report/NodeLookup.h"
#include "game/screens/GameBalanceLayer.h"
#include "game/screens/GameMenuLayer.h"

#include <emscripten.h>

#include <charconv>
#include <cstring>
#include <nlohmann/json.hpp>
#include <string>

namespace {

// The packaged assets, as build.sh web places them in the page's file system.
constexpr const char* kAssetRoot = "/assets";
// The prefix of the page's localStorage items.
constexpr const char* kStorePrefix = "cagebreak";

int levelFlag(int argc, char** argv) {
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--level") != 0)
            continue;
        const std::string word = argv[i + 1];
        int level = 0;
        auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), level);
        if (ec == std::errc() && end == word.data() + word.size())
            return level;
        engine::log("web: --level must be a whole number, not '%s'; the game opens on its title",
                    word.c_str());
    }
    return 0;
}

// The screen layer of the running scene and, in a level, what a test needs to play it.
nlohmann::json pageState() {
    nlohmann::json out;
    auto* director = engine::Director::getInstance();
    out["scene"] = runningScreenName();
    out["overlays"] = shownOverlayNames();
    out["touchOn"] = InfoVector::getInstance()->getTouchOn();
    out["animating"] = director->isAnimating();
    const engine::View* view = director->getOpenGLView();
    out["design"] = {view->getDesignResolutionSize().width, view->getDesignResolutionSize().height};
    out["frames"] = director->getTotalFrames();
    out["musicPlaying"] = engine::AudioEngine::getInstance()->isBackgroundMusicPlaying();
    out["store"] = engine::KeyValueStore::getInstance()->getPath();
    if (const auto* title = runningScreen<GameMenuLayer>())
        out["title"] = {{"opening", title->isOpeningShown()}, {"buttonsShown", title->areButtonsShown()}};
    out["map"] = mapState();
    if (GameBattleLayer* b = runningBattle()) {
        nlohmann::json level = levelProgress(*b);
        nlohmann::json cells = nlohmann::json::array();
        for (const _GeziInfo* gezi : b->cells)
            cells.push_back({gezi->posX, gezi->posY});
        level["cells"] = cells; // design-space centres
        auto* balance = dynamic_cast<GameBalanceLayer*>(b->getChildByTag(GameBattleLayer::balanceLayerTag));
        level["seconds"] = b->seconds; // the level's clock
        level["heroCell"] = b->heroGeziID;
        level["hint"] = hintReport(*b);
        level["stars"] = b->mapInfo ? b->mapInfo->starNum : 0; // the rating of the play so far
        level["starsShown"] = balance ? revealedStars(*balance) : 0;
        level["coinReward"] = balance ? balance->coinReward : 0;
        level["shareHint"] = balance && balance->shareHintShown ? balance->shareHint : -1;
        out["level"] = level;
    }
    return out;
}

} // namespace

extern "C" {

// The page's state as JSON text, for the page's script and the browser test; valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* cagebreak_state() {
    static std::string text;
    text = pageState().dump();
    return text.c_str();
}

// Where a finger presses the first visible node with that name path ("tongyong1/kaishi/startButton",
// looked up as the harness's `tap` does) as JSON text: its design-space centre, or null when no
// such node is shown. Valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* cagebreak_widget(const char* namePath) {
    static std::string text;
    nlohmann::json out;
    if (const engine::Node* node = findVisibleNode(namePath)) {
        const engine::Vec2 centre = nodeCentre(*node);
        out = {{"centre", {centre.x, centre.y}}};
    }
    text = out.dump();
    return text.c_str();
}

// What the game's store holds under `key`, or `missing` when it holds nothing there.
EMSCRIPTEN_KEEPALIVE int cagebreak_stored(const char* key, int missing) {
    // An int read with `missing` as its default: absent and unreadable values both give it.
    return engine::KeyValueStore::getInstance()->getIntegerForKey(key, missing);
}

// For the store test: what the settings' "Reset progress" does to the save (the screens around it
// are the desktop tests' to play).
EMSCRIPTEN_KEEPALIVE void cagebreak_clear_progress() {
    save::clearProgress();
}

// The page's music button: the host's music switch (0 off, else on).
EMSCRIPTEN_KEEPALIVE void cagebreak_music_switch(int on) {
    InfoVector::getInstance()->setMusicOpen(on != 0);
}

// Whether the stored sound switch is on, for the music button's label.
EMSCRIPTEN_KEEPALIVE int cagebreak_music_on() {
    return save::readBool(save::kSoundOn) ? 1 : 0;
}
}

int main(int argc, char** argv) {
    // The game's chatter goes to the page's log of traces, and to the console only with ?verbose.
    engine::setLogSink([](const std::string& line) {
        if (engine::isTraceLine())
            cbweb_trace(line.c_str());
        else
            cbweb_log(line.c_str());
    });
    engine::FileUtils::getInstance()->setAssetRoot(kAssetRoot);
    engine::KeyValueStore::getInstance()->open(kStorePrefix);
    // Touches are mapped with the canvas's real size from the first frame; the page reports each
    // change of it.
    static web::WebPage page(web::canvasSize());
    page.install();
    installMusicKey();
    // The page answers a share at once, as the phone's activity does when WeChat returns.
    page.host().onShared(
        [](int level) { Java_com_qd_bnt_AppActivity_callBackWeiXin(nullptr, nullptr, level); });
    gameNativeStart();
    engine::Application::getInstance()->applicationDidFinishLaunching();
    if (const int level = levelFlag(argc, argv); level > 0) {
        std::string error;
        if (!openLevel(level, error))
            engine::log("web: --level %d: %s; the game stays on its title", level, error.c_str());
    }
    page.run();
    return 0;
}
