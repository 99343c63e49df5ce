#pragma once

#include "engine/platform/AudioEngine.h"

// Sends every sound call to two engines: one that plays it and one that records it, so that a
// script played in the window is heard and still dumps the sound it asked for. Answers come from
// the one that plays.
class AudioTee : public engine::AudioEngine {
public:
    AudioTee(engine::AudioEngine& played, engine::AudioEngine& recorded)
        : played_(played), recorded_(recorded) {}

    void playBackgroundMusic(const std::string& path, bool loop) override {
        played_.playBackgroundMusic(path, loop);
        recorded_.playBackgroundMusic(path, loop);
    }
    void stopBackgroundMusic(bool releaseData) override {
        played_.stopBackgroundMusic(releaseData);
        recorded_.stopBackgroundMusic(releaseData);
    }
    void pauseBackgroundMusic() override {
        played_.pauseBackgroundMusic();
        recorded_.pauseBackgroundMusic();
    }
    void resumeBackgroundMusic() override {
        played_.resumeBackgroundMusic();
        recorded_.resumeBackgroundMusic();
    }
    void rewindBackgroundMusic() override {
        played_.rewindBackgroundMusic();
        recorded_.rewindBackgroundMusic();
    }
    bool isBackgroundMusicPlaying() const override { return played_.isBackgroundMusicPlaying(); }
    float getBackgroundMusicVolume() const override { return played_.getBackgroundMusicVolume(); }
    void setBackgroundMusicVolume(float volume) override {
        played_.setBackgroundMusicVolume(volume);
        recorded_.setBackgroundMusicVolume(volume);
    }
    unsigned playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) override {
        recorded_.playEffect(path, loop, pitch, pan, gain);
        return played_.playEffect(path, loop, pitch, pan, gain);
    }
    float getEffectsVolume() const override { return played_.getEffectsVolume(); }
    void setEffectsVolume(float volume) override {
        played_.setEffectsVolume(volume);
        recorded_.setEffectsVolume(volume);
    }

private:
    engine::AudioEngine& played_;
    engine::AudioEngine& recorded_;
};
