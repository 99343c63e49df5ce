/*
 * Holds a single function pointer, set once by the program, through which a new level scene is
 * built and swapped in for the running one.
 */
#include "game/screens/LevelScene.h"

#include "engine/base/Log.h"
#include "engine/runtime/Director.h"

namespace {

LevelSceneMaker levelSceneMaker = nullptr;

} // namespace

void setLevelSceneMaker(LevelSceneMaker maker) {
    levelSceneMaker = maker;
}

void openLevelScene() {
    if (!levelSceneMaker) {
        engine::log("screens: no level screen to open (the program set none)");
        return;
    }
    engine::Director::getInstance()->replaceScene(levelSceneMaker());
}
