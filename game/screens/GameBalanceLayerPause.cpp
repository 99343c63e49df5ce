// The pause over a level: it takes effect (the director pauses) once its opening animation has
// played; it carries the map and restart buttons and the music and effects volumes.

#include "game/screens/GameBalanceLayer.h"

#include "engine/runtime/Director.h"
#include "engine/ui/Slider.h"
#include "engine/ui/WidgetLookup.h"
#include "game/data/InfoVector.h"
#include "game/screens/SoundControls.h"

void GameBalanceLayer::showPause() {
    show("tongyong1/title/imgZanting", true);
    show("tongyong1/zanting", true);
    paused = false;
    root->playLayoutAnimation("Animation0", [this] {
        if (currentKind != kPause)
            return;
        engine::Director::getInstance()->pause();
        paused = true;
    });
    wireButton("tongyong1/zanting/back", kBack);
    wireButton("tongyong1/zanting/again", kPauseAgain);
    if (!soundControls) {
        auto row = [this](const char* path) {
            const std::string base = std::string("tongyong1/zanting/") + path;
            return SoundControls::Row{engine::ui::findPathAs<engine::ui::Slider>(root, base + "/derNum"),
                                      find(base + "/off")};
        };
        soundControls = SoundControls::create(row("music"), row("sound"));
        addChild(soundControls);
    } else {
        soundControls->refresh();
        InfoVector::getInstance()->applySoundVolumes();
    }
}
