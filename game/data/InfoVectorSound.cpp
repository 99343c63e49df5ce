// Music and sound effects, with the process-wide sound switch "sonudOn".

#include "game/data/InfoVector.h"

#include "engine/platform/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "game/data/SaveSchema.h"
#include "game/data/StoreTransaction.h"

#include <optional>
#include <string>

namespace {

engine::AudioEngine* audio() {
    return engine::AudioEngine::getInstance();
}

// An empty result means there is no path to play, and both players below then skip the sound
// without an error.
std::optional<std::string> fullPath(const std::string& assetPath) {
    return engine::FileUtils::getInstance()->fullPathForFilename(assetPath);
}

} // namespace

void InfoVector::playMusic(MusicId id) {
    if (!isSoundOn_)
        return;
    // Every call starts the track from its beginning, also when it was already playing.
    audio()->stopBackgroundMusic(false);
    // The old track has already been stopped by now, so an id other than these two leaves silence
    // rather than the previous music.
    const char* track = id == MUSIC_MENU     ? "Music/BackGroundMusic1.mp3"
                        : id == MUSIC_BATTLE ? "Music/BackGroundMusic2.mp3"
                                             : nullptr;
    if (!track)
        return;
    if (auto path = fullPath(track))
        audio()->playBackgroundMusic(*path, true);
}

void InfoVector::playEngine(MusicId id) {
    if (!isSoundOn_)
        return;
    const _MusicInfo* info = getMusicInfoById(id);
    // An unknown id and an entry without a file name both end quietly here, before the path is
    // built.
    if (!info || info->fileName.empty())
        return;
    if (auto path = fullPath("Music/" + info->fileName))
        audio()->playEffect(*path, false, 1.0f, 0.0f, 1.0f);
}

void InfoVector::setMusicOpen(bool on) {
    // The switch is changed and stored before the watchers are told, so a watcher that reads it
    // sees the new state.
    isSoundOn_ = on;
    if (on)
        audio()->rewindBackgroundMusic();
    else
        audio()->pauseBackgroundMusic();
    saveMusicInfo();
    soundChanged();
}

void InfoVector::setSoundVolume(int which, float volume) {
    (which == 0 ? musicVolume_ : effectVolume_) = volume;
    // Any volume other than zero turns the switch on. The level itself is only remembered here;
    // applySoundVolumes passes both levels to the audio engine.
    isSoundOn_ = volume != 0.0f;
    saveMusicInfo();
    soundChanged();
}

// The caller must keep the returned number, as unwatchSound needs it to remove the watcher.
int InfoVector::watchSound(std::function<void()> watcher) {
    return soundWatchers_.add(std::move(watcher));
}

void InfoVector::unwatchSound(int id) {
    soundWatchers_.remove(id);
}

void InfoVector::soundChanged() {
    soundWatchers_.tell();
}

void InfoVector::applySoundVolumes() {
    audio()->setBackgroundMusicVolume(musicVolume_);
    audio()->setEffectsVolume(effectVolume_);
}

void InfoVector::loadMusicInfo() {
    // Loading only sets the switch: it neither starts or pauses music nor tells the watchers.
    isSoundOn_ = save::readBool(save::kSoundOn);
}

void InfoVector::saveMusicInfo() {
    save::writeBool(save::kSoundOn, isSoundOn_);
    StoreTransaction::flush();
}
