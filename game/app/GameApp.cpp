#include "game/app/GameApp.h"

#include "engine/base/Log.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/View.h"
#include "game/app/EscapeKey.h"
#include "game/battle/GameBattleLayer.h"
#include "game/screens/GameMenuLayer.h"
#include "game/screens/LevelScene.h"

GameApp* gameNativeStart() {
    if (auto* existing = dynamic_cast<GameApp*>(engine::Application::getInstance()))
        return existing;
    engine::logTagged("main", "native start: creating the application");
    return new GameApp();
}

bool GameApp::applicationDidFinishLaunching() {
    auto* director = engine::Director::getInstance();
    engine::View* view = director->getOpenGLView();
    if (!view) {
        view = engine::View::create("My Game");
        director->setOpenGLView(view);
    }
    director->setAnimationInterval(1.0 / 60);
    // Every position in the layouts and the code is in these 960 x 540 design units, stretched
    // over the whole screen.
    view->setDesignResolutionSize(960, 540, engine::ResolutionPolicy::ExactFit);
    setLevelSceneMaker(&GameBattleLayer::createScene);
    director->runWithScene(GameMenuLayer::createScene());
    installEscapeKey();
    return true;
}

// The store writes every change at once, so leaving the foreground only stops the frames.
void GameApp::applicationDidEnterBackground() {
    engine::Director::getInstance()->stopAnimation();
}

void GameApp::applicationWillEnterForeground() {
    engine::Director::getInstance()->startAnimation();
}
