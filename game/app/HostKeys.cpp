#include "game/app/HostKeys.h"

#include "engine/runtime/Director.h"
#include "engine/runtime/EventDispatcher.h"
#include "game/data/InfoVector.h"
#include "game/host/AndroidCallBack.h"

void installMusicKey() {
    engine::Director::getInstance()->getEventDispatcher()->addKeyListener([](engine::KeyCode key) {
        if (key == engine::KeyCode::M)
            Java_com_qd_bnt_AppActivity_callbackMusic(nullptr, nullptr,
                                                      InfoVector::getInstance()->getIsSoundOn() ? 0 : 1);
    });
}
