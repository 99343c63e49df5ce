#pragma once

#include "engine/runtime/Application.h"

// The game's application delegate: shows the title at launch and stops or restarts the frames
// when the program leaves or regains the foreground.
class GameApp : public engine::Application {
public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};

// Called once by the program that hosts the game, before launch: creates the one GameApp.
// Calling it again keeps the existing one.
GameApp* gameNativeStart();
