/*
 * Passes each sound request on to the page and keeps its own copy of the volumes and the playing
 * state, so the getters answer without asking the page. Starting a track sets hasTrack_, which
 * nothing here clears: resume and rewind do nothing before the first track, but still work after a
 * stop.
 */
#include "backends/web/WebAudioEngine.h"

#include "backends/web/WebCalls.h"

#include <algorithm>

namespace web {

void WebAudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
    cbweb_music_play(path.c_str(), loop);
    hasTrack_ = playing_ = true;
}

void WebAudioEngine::stopBackgroundMusic(bool) {
    cbweb_music_stop(); // the decoded track stays with the page either way, for a later play
    playing_ = false;
}

void WebAudioEngine::pauseBackgroundMusic() {
    cbweb_music_pause();
    playing_ = false;
}

void WebAudioEngine::resumeBackgroundMusic() {
    if (!hasTrack_)
        return;
    cbweb_music_resume();
    playing_ = true;
}

void WebAudioEngine::rewindBackgroundMusic() {
    if (!hasTrack_)
        return;
    cbweb_music_rewind();
    playing_ = true;
}

void WebAudioEngine::setBackgroundMusicVolume(float volume) {
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    cbweb_set_volume(0, musicVolume_);
}

unsigned WebAudioEngine::playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) {
    cbweb_effect_play(path.c_str(), loop, pitch, pan, std::clamp(gain, 0.0f, 1.0f));
    // The page is not told this id; it is a running count, so the first effect gets 1.
    return ++lastEffectId_;
}

void WebAudioEngine::setEffectsVolume(float volume) {
    effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
    cbweb_set_volume(1, effectsVolume_);
}

} // namespace web
