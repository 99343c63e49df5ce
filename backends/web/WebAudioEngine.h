#pragma once

#include "engine/platform/AudioEngine.h"

namespace web {

// Sound through the page's WebAudio: one background track and any number of effects, each kind
// with its own volume. Sounds are decoded by the browser from the packaged assets; the page
// starts the sound at the player's first touch where the browser asks for one.
class WebAudioEngine : public engine::AudioEngine {
public:
    void playBackgroundMusic(const std::string& path, bool loop) override;
    void stopBackgroundMusic(bool releaseData) override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    void rewindBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override { return playing_; }
    float getBackgroundMusicVolume() const override { return musicVolume_; }
    void setBackgroundMusicVolume(float volume) override;

    unsigned playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) override;
    float getEffectsVolume() const override { return effectsVolume_; }
    void setEffectsVolume(float volume) override;

private:
    bool hasTrack_ = false;
    bool playing_ = false;
    float musicVolume_ = 1, effectsVolume_ = 1;
    unsigned lastEffectId_ = 0;
};

} // namespace web
