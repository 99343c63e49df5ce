/*
 * Keeps two sliders and their marks in step with the stored sound state, in both directions. A
 * drag goes through addEventListenerSlider to the store and the audio engine, while a change in
 * the store comes back through the watcher to refresh(). The sliding_ flag separates the two
 * paths.
 */
#include "game/screens/SoundControls.h"

#include "engine/base/Log.h"
#include "engine/platform/AudioEngine.h"
#include "engine/ui/Slider.h"
#include "game/data/InfoVector.h"

namespace {

constexpr float kPercent = 100.0f;

} // namespace

SoundControls* SoundControls::create(Row music, Row effects) {
    SoundControls* controls = createWith(new SoundControls());
    controls->rows_[kMusic] = music;
    controls->rows_[kEffects] = effects;
    for (int which : {kMusic, kEffects}) {
        engine::ui::Slider* slider = controls->rows_[which].slider;
        if (!slider)
            continue;
        slider->setUserData(which);
        slider->addEventListener([controls](engine::ui::Slider* s, engine::ui::SliderEventType) {
            controls->addEventListenerSlider(s);
        });
    }
    // The store holds a raw pointer to this object through the callback, so the destructor has to
    // unwatch it. Without the sliding_ test, dragging one slider to 0 would pull the other down
    // too.
    controls->watcher_ = InfoVector::getInstance()->watchSound([controls] {
        if (!controls->sliding_)
            controls->refresh();
    });
    controls->refresh();
    InfoVector::getInstance()->applySoundVolumes();
    return controls;
}

SoundControls::~SoundControls() {
    InfoVector::getInstance()->unwatchSound(watcher_);
}

void SoundControls::refresh() {
    const InfoVector* store = InfoVector::getInstance();
    const bool on = store->getIsSoundOn();
    for (int which : {kMusic, kEffects}) {
        if (rows_[which].off)
            rows_[which].off->setVisible(!on);
        // The cast cuts the fraction off: a volume of 0.5 shows 50, and 0.999 shows 99.
        if (rows_[which].slider)
            rows_[which].slider->setPercent(on ? static_cast<int>(store->getSoundVolume(which) * kPercent)
                                               : 0);
    }
}

void SoundControls::addEventListenerSlider(engine::ui::Slider* slider) {
    const int which = slider->getUserData();
    // The user data indexes rows_, which has two entries, so another value must stop here.
    if (which != kMusic && which != kEffects)
        return;
    const int percent = slider->getPercent();
    if (rows_[which].off)
        rows_[which].off->setVisible(percent == 0);
    const float volume = static_cast<float>(percent) / kPercent;
    // The other slider keeps what it shows, as the panel always did, though a 0 here switches all
    // sound off.
    sliding_ = true;
    InfoVector::getInstance()->setSoundVolume(which, volume);
    sliding_ = false;
    engine::trace("音量百分比~~~~~~~~~~~~~%f", static_cast<double>(volume));
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    if (which == kMusic)
        audio->setBackgroundMusicVolume(volume);
    else
        audio->setEffectsVolume(volume);
}
