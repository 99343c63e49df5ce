#pragma once

#include "engine/platform/AudioEngine.h"

#include <map>
#include <memory>
#include <string>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace sdl {

// Sound through SDL_mixer: one background track (MP3) and effects on the mixer's channels.
class SdlAudioEngine : public engine::AudioEngine {
public:
    // Opens the audio device; null with one log line when there is none (as on a server), and the
    // game then plays on silently.
    static std::unique_ptr<SdlAudioEngine> open();
    ~SdlAudioEngine() override;
    SdlAudioEngine(const SdlAudioEngine&) = delete;
    SdlAudioEngine& operator=(const SdlAudioEngine&) = delete;

    void playBackgroundMusic(const std::string& path, bool loop) override;
    void stopBackgroundMusic(bool releaseData) override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    void rewindBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override;
    float getBackgroundMusicVolume() const override { return musicVolume_; }
    void setBackgroundMusicVolume(float volume) override;

    // Pitch is not changed (the mixer plays every effect at its own pitch).
    unsigned playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) override;
    float getEffectsVolume() const override { return effectsVolume_; }
    void setEffectsVolume(float volume) override;

private:
    SdlAudioEngine() = default;
    Mix_Chunk* effect(const std::string& path);
    void releaseMusic();

    Mix_Music* music_ = nullptr;
    std::string musicPath_;
    bool musicLoops_ = false;
    std::map<std::string, Mix_Chunk*> effects_;
    float musicVolume_ = 1, effectsVolume_ = 1;
    unsigned lastEffectId_ = 0;
};

} // namespace sdl
