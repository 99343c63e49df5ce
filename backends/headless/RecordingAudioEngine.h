#pragma once

#include "engine/platform/AudioEngine.h"

#include <string>
#include <vector>

namespace headless {

// An audio engine that plays nothing and remembers every call, for tests and scripted play.
class RecordingAudioEngine : public engine::AudioEngine {
public:
    struct Call {
        std::string operation; // "playBackgroundMusic", "playEffect", "pauseBackgroundMusic", ...
        std::string path;
        float value = 0; // volume for the volume setters, pitch for effects
        bool loop = false;
    };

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

    const std::vector<Call>& calls() const { return calls_; }
    const std::string& backgroundTrack() const { return track_; }
    // Effects played since the last call of this function.
    std::vector<std::string> takeEffectsPlayed();
    void clear();

private:
    std::vector<Call> calls_;
    std::vector<std::string> effectsSinceTake_;
    std::string track_;
    bool playing_ = false;
    float musicVolume_ = 1, effectsVolume_ = 1;
    unsigned lastEffectId_ = 0;
};

} // namespace headless
