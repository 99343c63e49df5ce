/*
 * Chooses the audio engine callers get and supplies a silent fallback. The fallback plays nothing
 * but remembers volumes and whether music was started, so code that reads them back works without
 * a backend. Installing swaps a plain pointer and carries no state from one engine to the next.
 */
#include "engine/platform/AudioEngine.h"

namespace engine {
namespace {

// Keeps the volumes and the playing flag so callers see consistent answers, and makes no sound.
class SilentAudioEngine : public AudioEngine {
public:
    void playBackgroundMusic(const std::string&, bool) override { playing_ = true; }
    void stopBackgroundMusic(bool) override { playing_ = false; }
    void pauseBackgroundMusic() override { playing_ = false; }
    void resumeBackgroundMusic() override {}
    void rewindBackgroundMusic() override {}
    bool isBackgroundMusicPlaying() const override { return playing_; }
    float getBackgroundMusicVolume() const override { return musicVolume_; }
    void setBackgroundMusicVolume(float v) override { musicVolume_ = v; }
    // Incremented before it is returned, so the first id is 1.
    unsigned playEffect(const std::string&, bool, float, float, float) override { return ++lastId_; }
    float getEffectsVolume() const override { return effectsVolume_; }
    void setEffectsVolume(float v) override { effectsVolume_ = v; }

private:
    bool playing_ = false;
    float musicVolume_ = 1, effectsVolume_ = 1;
    unsigned lastId_ = 0;
};

AudioEngine* installed = nullptr;

} // namespace

AudioEngine* AudioEngine::getInstance() {
    static SilentAudioEngine silent;
    return installed ? installed : &silent;
}

void AudioEngine::setInstance(AudioEngine* engine) {
    // Stored without taking ownership: the engine must outlive its use, or be replaced with null
    // first.
    installed = engine;
}

} // namespace engine
