// The pause over a level: it takes effect (the director pauses) once its opening animation has
// played; it carries the map and restart buttons and the music and effects volumes.

#include "game/screens/GameBalanceLayer.h"

#include "engine/base/Log.h"
#include "engine/platform/AudioEngine.h"
#include "engine/runtime/Director.h"
#include "engine/ui/Slider.h"
#include "engine/ui/WidgetLookup.h"
#include "game/data/InfoVector.h"

namespace {

constexpr int kMusicSlider = 0;
constexpr int kEffectsSlider = 1;

void applyVolumes() {
    InfoVector* store = InfoVector::getInstance();
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    audio->setEffectsVolume(store->getSoundVolume(kEffectsSlider));
    audio->setBackgroundMusicVolume(store->getSoundVolume(kMusicSlider));
}

} // namespace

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
    InfoVector* store = InfoVector::getInstance();
    musicOff = find("tongyong1/zanting/music/off");
    effectsOff = find("tongyong1/zanting/sound/off");
    const char* sliders[] = {"tongyong1/zanting/music/derNum", "tongyong1/zanting/sound/derNum"};
    for (int which : {kMusicSlider, kEffectsSlider}) {
        auto* slider = engine::ui::findPathAs<engine::ui::Slider>(root, sliders[which]);
        engine::ui::Widget* off = which == kMusicSlider ? musicOff : effectsOff;
        if (!slider)
            continue;
        slider->setUserData(which);
        slider->addEventListener(
            [this](engine::ui::Slider* s, engine::ui::SliderEventType) { addEventListenerSlider(s); });
        const bool on = store->getIsSoundOn();
        if (off)
            off->setVisible(!on);
        slider->setPercent(on ? static_cast<int>(store->getSoundVolume(which) * 100) : 0);
    }
    applyVolumes();
}

void GameBalanceLayer::addEventListenerSlider(engine::ui::Slider* slider) {
    const int which = slider->getUserData();
    if (which != kMusicSlider && which != kEffectsSlider)
        return;
    const int percent = slider->getPercent();
    if (engine::ui::Widget* off = which == kMusicSlider ? musicOff : effectsOff)
        off->setVisible(percent == 0);
    const float volume = static_cast<float>(percent) / 100.0f;
    InfoVector::getInstance()->setSoundVolume(which, volume);
    engine::trace("音量百分比~~~~~~~~~~~~~%f", static_cast<double>(volume));
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    if (which == kMusicSlider)
        audio->setBackgroundMusicVolume(volume);
    else
        audio->setEffectsVolume(volume);
}
