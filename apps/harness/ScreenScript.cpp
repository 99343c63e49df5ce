/*
 * Gives scripts the commands that change the screen, play the part of the Android host and press
 * keys, and adds the map section to the dump. Each command checks its words, calls a plain
 * function that tests can call too, and turns a false result into a ScriptError carrying the
 * reason. The functions for screens, host calls and keys run one frame after acting, so the game
 * has had a frame to respond before the next command.
 */
#include "apps/harness/ScreenScript.h"

#include "apps/harness/BattleScript.h"
#include "apps/harness/Harness.h"
#include "apps/harness/Script.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/EventDispatcher.h"
#include "game/app/RunningScreen.h"
#include "game/data/InfoManager.h"
#include "game/data/InfoVector.h"
#include "game/host/AndroidCallBack.h"
#include "game/report/MapState.h"
#include "game/screens/GameCityLayer.h"
#include "game/screens/GameLoading.h"
#include "game/screens/GameMenuLayer.h"

#include <charconv>

namespace {

const char* const kGotoUsage = "usage: goto title|loading|map | goto level N";

} // namespace

GameCityLayer* runningMap() {
    return runningScreen<GameCityLayer>();
}

bool gotoScreen(Harness& harness, const std::string& screen, std::string& error) {
    engine::Scene* scene = nullptr;
    if (screen == "title") {
        scene = GameMenuLayer::createScene();
    } else if (screen == "loading") {
        scene = GameLoading::createScene();
    } else if (screen == "map") {
        // Going straight to the map passes over the loading screen, so the tables and textures are
        // loaded here, before the layer is created.
        InfoManager::getInstance()->loadAllInfo();
        GameLoading::loadTexture();
        scene = GameCityLayer::createScene();
    } else {
        // An unknown name returns before the running scene is touched.
        error = kGotoUsage;
        return false;
    }
    engine::Director::getInstance()->replaceScene(scene);
    harness.frames(1);
    return true;
}

void hostShare(Harness& harness, int levelNumber) {
    // Calls the JNI entry point directly, with null for the Java environment and the object since
    // no Java runtime takes part. The level number is passed on as given, with no range check.
    Java_com_qd_bnt_AppActivity_callBackWeiXin(nullptr, nullptr, levelNumber);
    harness.frames(1);
}

void hostMusic(Harness& harness, int on) {
    Java_com_qd_bnt_AppActivity_callbackMusic(nullptr, nullptr, on);
    harness.frames(1);
}

bool pressKey(Harness& harness, const std::string& name, std::string& error) {
    const engine::KeyCode key = engine::keyFromName(name);
    // A name that is not recognised is refused here, so Unknown never reaches the queue.
    if (key == engine::KeyCode::Unknown) {
        error = "key takes Escape, M or H, not '" + name + "'";
        return false;
    }
    // The key is only queued here; the frame that follows gives the dispatcher the chance to
    // deliver it.
    engine::Director::getInstance()->getEventDispatcher()->queueKey(key);
    harness.frames(1);
    return true;
}

nlohmann::json mapSection(Harness&) {
    return mapState();
}

void installScreenScript(Harness& harness) {
    harness.addDumpSection("map", mapSection);
    registerScriptCommand("goto", [](Harness& h, const std::vector<std::string>& w, std::ostream&) {
        std::string error;
        // "goto level" without a number has two words, so it skips this branch and reaches
        // gotoScreen(), which knows no screen called "level" and answers with the usage text.
        if (w.size() == 3 && w[1] == "level") {
            if (!gotoLevel(h, scriptInt(w[2], "N"), error))
                throw ScriptError{error};
            return;
        }
        if (w.size() != 2)
            throw ScriptError{kGotoUsage};
        if (!gotoScreen(h, w[1], error))
            throw ScriptError{error};
    });
    registerScriptCommand("host", [](Harness& h, const std::vector<std::string>& w, std::ostream&) {
        // After this check w[1] is either share or music, so the code below needs to test for
        // share only.
        if (w.size() != 3 || (w[1] != "share" && w[1] != "music"))
            throw ScriptError{"usage: host share N | host music 0|1"};
        const int value = scriptInt(w[2], w[1] == "share" ? "N" : "the switch");
        if (w[1] == "share") {
            hostShare(h, value);
            return;
        }
        // scriptInt() accepts other numbers too, so the switch is held to 0 or 1 here; a share has
        // returned already.
        if (value != 0 && value != 1)
            throw ScriptError{"host music takes 0 or 1, not '" + w[2] + "'"};
        hostMusic(h, value);
    });
    registerScriptCommand("key", [](Harness& h, const std::vector<std::string>& w, std::ostream&) {
        if (w.size() != 2)
            throw ScriptError{"usage: key Escape|M|H"};
        std::string error;
        if (!pressKey(h, w[1], error))
            throw ScriptError{error};
    });
}
