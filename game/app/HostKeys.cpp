#include "game/app/HostKeys.h"

#include "engine/runtime/Director.h"
#include "engine/runtime/EventDispatcher.h"
#include "engine/scene/Node.h"
#include "game/data/InfoVector.h"
#include "game/host/AndroidCallBack.h"
#include "game/screens/PurchaseEffect.h"

void installMusicKey() {
    engine::Director::getInstance()->getEventDispatcher()->addKeyListener([](engine::KeyCode key) {
        if (key != engine::KeyCode::M)
            return;
        const bool turnOn = !InfoVector::getInstance()->getIsSoundOn();
        Java_com_qd_bnt_AppActivity_callbackMusic(nullptr, nullptr, turnOn ? 1 : 0);
        // The switch says on screen what it does (the host's call reaches the game on its next frame).
        engine::Director* director = engine::Director::getInstance();
        const engine::Size screen = director->getWinSize();
        showPurchaseEffect(director->getRunningScene(), turnOn ? "Sound on" : "Sound off",
                           {screen.width / 2, screen.height * 0.62f}, EFFECT_BUTTON);
    });
}
