#include "apps/cagebreak/WindowMode.h"

#include "apps/cagebreak/AudioTee.h"
#include "apps/cagebreak/DesktopHost.h"
#include "apps/harness/Harness.h"
#include "apps/harness/Script.h"
#include "engine/base/Log.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/Keyboard.h"
#include "game/app/GameApp.h"
#include "game/app/HostKeys.h"

#include <iostream>
#include <optional>
#include <sstream>

namespace {

// After the script the player may take over: the game then reads the real clock and logs to
// standard error, as in ordinary play.
int playScript(sdl::SdlWindow& window, const std::string& assets, const std::string& savePath,
               std::istream& script, bool thenPlay, std::ostream& err = std::cerr) {
    std::optional<AudioTee> tee; // outlives the harness, which uninstalls the engines it knows
    Harness harness({assets, savePath});
    // The harness has set up the headless view and recorders; the window's own take their place.
    window.install();
    window.setScripted(true);
    if (engine::AudioEngine* played = engine::AudioEngine::getInstance();
        played != &harness.backend().audio()) {
        tee.emplace(*played, harness.backend().audio());
        engine::AudioEngine::setInstance(&*tee);
    }
    harness.launch();
    // In the window a script's keys go through the window's own event queue.
    registerScriptCommand("key", [&window](Harness& h, const std::vector<std::string>& w, std::ostream&) {
        if (w.size() != 2)
            throw ScriptError{"usage: key Escape|M|H"};
        if (engine::keyFromName(w[1]) == engine::KeyCode::Unknown || !window.pressKey(w[1]))
            throw ScriptError{"key takes Escape, M or H, not '" + w[1] + "'"};
        h.frames(2); // the first frame takes the window's events, the second delivers the key
    });
    const int status = runScript(script, harness, std::cout, err);
    if (status != 0 || !thenPlay)
        return status;
    window.setScripted(false);
    engine::Clock::setCurrent(nullptr);
    engine::setLogSink({});
    DesktopHost host; // the player shares for real from here on
    engine::Host::setInstance(&host);
    window.run();
    engine::Director::getInstance()->reset();
    engine::Host::setInstance(nullptr);
    return 0;
}

int play(sdl::SdlWindow& window, const std::string& assets, const std::string& savePath) {
    engine::FileUtils::getInstance()->setAssetRoot(assets);
    auto* store = engine::KeyValueStore::getInstance();
    if (!store->open(savePath)) {
        std::cerr << "cagebreak: cannot open the save file '" << savePath
                  << "' (give another with --save FILE)\n";
        return 2;
    }
    window.install();
    DesktopHost host;
    engine::Host::setInstance(&host);
    gameNativeStart();
    engine::Application::getInstance()->applicationDidFinishLaunching();
    installMusicKey();
    window.run();
    engine::Director::getInstance()->reset(); // the world map stores its clock as it goes
    engine::Host::setInstance(nullptr);
    store->close();
    return 0;
}

} // namespace

int runWindow(const sdl::WindowOptions& options, const std::string& assets, const std::string& savePath,
              std::istream* script, int level) {
    std::string error;
    std::unique_ptr<sdl::SdlWindow> window = sdl::SdlWindow::open(options, error);
    if (!window) {
        std::cerr << "cagebreak: " << error
                  << "; to play without one, run: cagebreak --headless --script FILE|-\n";
        return 1;
    }
    if (script)
        return playScript(*window, assets, savePath, *script, false);
    if (level > 0) { // the level is reached the way a script reaches it, then the player goes on
        std::istringstream start("goto level " + std::to_string(level) + "\n");
        std::ostringstream err;
        const int status = playScript(*window, assets, savePath, start, true, err);
        if (status != 0) // "line 1: <reason>" of the one-line script
            std::cerr << "cagebreak: --level " << level << ": " << err.str().substr(err.str().find(": ") + 2);
        return status;
    }
    return play(*window, assets, savePath);
}
