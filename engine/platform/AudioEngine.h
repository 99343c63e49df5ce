#pragma once

#include <string>

namespace engine {

// Sound as the game uses it: one background track at a time and short effects. Paths are full
// paths (resolved through FileUtils by the caller). Volumes run from 0.0 to 1.0.
class AudioEngine {
public:
    virtual ~AudioEngine() = default;

    // The engine in use; a silent one until a backend installs its own.
    static AudioEngine* getInstance();
    // Installs an engine; null restores the silent one. The caller keeps ownership.
    static void setInstance(AudioEngine* engine);

    virtual void playBackgroundMusic(const std::string& path, bool loop) = 0;
    // Stops the track; with releaseData false it stays loaded for a later play.
    virtual void stopBackgroundMusic(bool releaseData) = 0;
    virtual void pauseBackgroundMusic() = 0;
    virtual void resumeBackgroundMusic() = 0;
    // Starts the current track again from its beginning.
    virtual void rewindBackgroundMusic() = 0;
    virtual bool isBackgroundMusicPlaying() const = 0;
    virtual float getBackgroundMusicVolume() const = 0;
    virtual void setBackgroundMusicVolume(float volume) = 0;

    // Plays an effect once (or looped); returns an id for the playing sound.
    virtual unsigned playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) = 0;
    virtual float getEffectsVolume() const = 0;
    virtual void setEffectsVolume(float volume) = 0;
};

} // namespace engine
