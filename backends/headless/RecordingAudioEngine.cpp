/*
 * Stands in for a sound device: each playback or volume command is logged in calls_, then updates
 * the small state that the getters report. Logging comes first, so an entry shows the track as it
 * was before the command.
 */
#include "backends/headless/RecordingAudioEngine.h"

namespace headless {

void RecordingAudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
    calls_.push_back({"playBackgroundMusic", path, 0, loop});
    track_ = path;
    playing_ = true;
}

void RecordingAudioEngine::stopBackgroundMusic(bool releaseData) {
    calls_.push_back({"stopBackgroundMusic", track_, releaseData ? 1.0f : 0.0f, false});
    playing_ = false;
    // Without a release the track stays, so a later resume counts as playing again; after a
    // release it does not.
    if (releaseData)
        track_.clear();
}

void RecordingAudioEngine::pauseBackgroundMusic() {
    calls_.push_back({"pauseBackgroundMusic", track_});
    playing_ = false;
}

void RecordingAudioEngine::resumeBackgroundMusic() {
    calls_.push_back({"resumeBackgroundMusic", track_});
    if (!track_.empty())
        playing_ = true;
}

void RecordingAudioEngine::rewindBackgroundMusic() {
    calls_.push_back({"rewindBackgroundMusic", track_});
    if (!track_.empty())
        playing_ = true;
}

void RecordingAudioEngine::setBackgroundMusicVolume(float volume) {
    calls_.push_back({"setBackgroundMusicVolume", "", volume});
    musicVolume_ = volume;
}

unsigned RecordingAudioEngine::playEffect(const std::string& path, bool loop, float pitch, float, float) {
    // Pan and gain are left out of the record.
    calls_.push_back({"playEffect", path, pitch, loop});
    effectsSinceTake_.push_back(path);
    // Ids count up from 1 for the first effect.
    return ++lastEffectId_;
}

void RecordingAudioEngine::setEffectsVolume(float volume) {
    calls_.push_back({"setEffectsVolume", "", volume});
    effectsVolume_ = volume;
}

std::vector<std::string> RecordingAudioEngine::takeEffectsPlayed() {
    std::vector<std::string> out;
    // Swapping with an empty list hands over the names and resets the list in one step; calls_
    // still keeps them.
    out.swap(effectsSinceTake_);
    return out;
}

// Also puts both volumes back to 1 and restarts effect ids.
void RecordingAudioEngine::clear() {
    *this = RecordingAudioEngine();
}

} // namespace headless
