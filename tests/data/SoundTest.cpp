/*
 * Drives the store's music, effect and volume calls against a recording audio engine and compares
 * what reaches it, in order and with full paths. One on/off switch gates music and effects alike;
 * a volume change or the host switch sets it, and it is saved under "sonudOn". The volumes
 * themselves are not saved. Starting the store records no calls, so index 0 is the first call a
 * test makes.
 */
#include "data/StoreFixture.h"

namespace {

using Call = headless::RecordingAudioEngine::Call;

// Resolves a path as the engine does, to compare with recorded paths. The file must exist in the
// fixture, since the result is dereferenced unchecked.
std::string asset(const std::string& path) {
    return *engine::FileUtils::getInstance()->fullPathForFilename(path);
}

} // namespace

class Sound : public StoreFixture {
protected:
    std::vector<std::string> operations() const {
        std::vector<std::string> out;
        for (const Call& call : audio.calls())
            out.push_back(call.operation);
        return out;
    }
};

// Each request is a stop followed by a play, even when the same track is already on, so three
// requests give six calls.
TEST_F(Sound, BackgroundTracksRestartFromTheirBeginningOnEveryCall) {
    store()->playMusic(MUSIC_MENU);
    store()->playMusic(MUSIC_MENU);
    store()->playMusic(MUSIC_BATTLE);
    EXPECT_EQ(operations(), (std::vector<std::string>{"stopBackgroundMusic", "playBackgroundMusic",
                                                      "stopBackgroundMusic", "playBackgroundMusic",
                                                      "stopBackgroundMusic", "playBackgroundMusic"}));
    EXPECT_EQ(audio.calls()[1].path, asset("Music/BackGroundMusic1.mp3"));
    EXPECT_TRUE(audio.calls()[1].loop);
    EXPECT_EQ(audio.calls()[0].value, 0.0f) << "the track is stopped without releasing it";
    EXPECT_EQ(audio.backgroundTrack(), asset("Music/BackGroundMusic2.mp3"));
}

TEST_F(Sound, AnyOtherMusicIdStopsTheTrackAndPlaysNothing) {
    store()->playMusic(MUSIC_MENU);
    // An id that is neither the menu nor the battle track still stops what is playing, but no play
    // follows.
    store()->playMusic(static_cast<MusicId>(5));
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(operations().back(), "stopBackgroundMusic");
}

TEST_F(Sound, EffectsPlayTheFileTheSoundTableNames) {
    store()->playEngine(EFFECT_BUTTON);
    store()->playEngine(EFFECT_WIN);
    store()->playEngine(static_cast<MusicId>(4)); // an empty file name is silent
    store()->playEngine(static_cast<MusicId>(10));
    store()->playEngine(static_cast<MusicId>(40)); // outside the table: logged, silent
    const std::vector<std::string> expected = {
        asset("Music/button.wav"), asset("Music/win.wav"),
        // Longer than the 57 characters an effect name once had room for.
        asset("Music/a_sound_effect_whose_file_name_is_longer_than_the_old_sixty_four_byte_path.wav")};
    // Five requests give three effects: id 4 has an empty file name and id 40 has no row. Only id
    // 40 logs a line.
    EXPECT_EQ(audio.takeEffectsPlayed(), expected);
    const Call& button = audio.calls()[0];
    EXPECT_FALSE(button.loop);
    EXPECT_EQ(button.value, 1.0f) << "pitch";
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("Info/MusicInfo.csv has no row 40"), std::string::npos) << log[0];
}

TEST_F(Sound, AVolumeOfZeroSwitchesAllSoundOffAndAnyOtherOn) {
    // A zero for either index turns off the one shared switch, so the music request below is
    // dropped as well, without even a stop.
    store()->setSoundVolume(1, 0.0f);
    EXPECT_FALSE(store()->getIsSoundOn());
    EXPECT_EQ(committed("sonudOn"), 0);
    EXPECT_EQ(store()->getSoundVolume(1), 0.0f);
    store()->playMusic(MUSIC_MENU);
    store()->playEngine(EFFECT_BUTTON);
    EXPECT_TRUE(audio.calls().empty()) << "nothing plays and the volume setter leaves the engine alone";

    store()->setSoundVolume(0, 0.4f);
    EXPECT_TRUE(store()->getIsSoundOn());
    EXPECT_EQ(committed("sonudOn"), 1);
    EXPECT_EQ(store()->getSoundVolume(0), 0.4f);
    EXPECT_EQ(store()->getSoundVolume(1), 0.0f);
    // Index 1, the effect volume, is still 0, yet the effect reaches the engine: the switch
    // decides, not the volume.
    store()->playEngine(EFFECT_BUTTON);
    EXPECT_EQ(audio.takeEffectsPlayed().size(), 1u);
}

TEST_F(Sound, TheHostSwitchPausesOrRewindsTheTrackAndIsStored) {
    store()->playMusic(MUSIC_MENU);
    store()->setMusicOpen(false);
    EXPECT_EQ(operations().back(), "pauseBackgroundMusic");
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(committed("sonudOn"), 0);
    // Switching on rewinds the track, so it starts over and does not resume where it was paused.
    store()->setMusicOpen(true);
    EXPECT_EQ(operations().back(), "rewindBackgroundMusic");
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(committed("sonudOn"), 1);
}

TEST_F(Sound, WithTheSwitchStoredOffAFreshStartPlaysNoTitleMusic) {
    store()->setMusicOpen(false);
    restart();
    // Drops the calls recorded so far, so the check below sees only the fresh start.
    audio.clear();
    EXPECT_FALSE(store()->getIsSoundOn());
    store()->playMusic(MUSIC_MENU);
    EXPECT_TRUE(audio.calls().empty());
}

TEST_F(Sound, VolumesStartAtOneAndAreNotStored) {
    // Not zero, so the switch stays on and only the volume differs before the restart.
    store()->setSoundVolume(0, 0.25f);
    restart();
    EXPECT_EQ(store()->getSoundVolume(0), 1.0f);
    EXPECT_EQ(store()->getSoundVolume(1), 1.0f);
}
