// Sound through SDL_mixer on SDL's dummy and disk audio drivers (no sound card needed).

#include "SdlTestSupport.h"
#include "backends/sdl/SdlAudioEngine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>

namespace {

// A second of a 440 Hz tone as a 16-bit mono WAV file.
void writeTone(const std::string& path) {
    // One second of sound, so the sample count equals the rate; at two bytes a sample the data
    // chunk holds 44100 bytes.
    const std::uint32_t rate = 22050, samples = rate;
    std::ofstream out(path, std::ios::binary);
    // Both helpers write an integer's bytes as they lie in memory, which on a little-endian
    // machine is the order WAV wants.
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // This size counts what follows the field: 36 bytes of headers and 44100 of samples, 44136 in
    // all.
    u32(36 + samples * 2);
    out.write("WAVEfmt ", 8);
    // The format chunk is 16 bytes long: PCM, one channel, 22050 samples and 44100 bytes a second,
    // 2 bytes a frame, 16 bits a sample.
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(samples * 2);
    for (std::uint32_t i = 0; i < samples; ++i)
        u16(static_cast<std::uint16_t>(
            static_cast<std::int16_t>(12000 * std::sin(i * 2 * M_PI * 440 / rate))));
}

// Sets an environment variable while it lives.
class Env {
public:
    // An earlier value is overwritten, and the destructor unsets the variable rather than putting
    // that value back. The name is kept as a pointer, so it must outlive the object, as a literal
    // does.
    Env(const char* name, const std::string& value) : name_(name) { setenv(name, value.c_str(), 1); }
    ~Env() { unsetenv(name_); }
    // A copy would unset the variable when it went, while the first object still lived.
    Env(const Env&) = delete;
    Env& operator=(const Env&) = delete;

private:
    const char* name_;
};

TEST(SdlAudio, NoAudioDeviceIsOneLogLineAndNoEngine) {
    Env driver("SDL_AUDIODRIVER", "no-such-driver");
    LogCapture log;
    EXPECT_EQ(sdl::SdlAudioEngine::open(), nullptr);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.count("SDL: no audio device"), 1);
}

TEST(SdlAudio, EffectsAndMusicPlayAndVolumesHold) {
    TempFolder dir("cagebreak-sdl-audio");
    writeTone(dir.file("tone.wav"));
    Env driver("SDL_AUDIODRIVER", "dummy");
    LogCapture log;
    auto audio = sdl::SdlAudioEngine::open();
    ASSERT_TRUE(audio);

    EXPECT_NE(audio->playEffect(dir.file("tone.wav"), false, 1, 0, 1), 0u);
    EXPECT_EQ(audio->playEffect(dir.file("missing.wav"), false, 1, 0, 1), 0u);
    EXPECT_EQ(audio->playEffect(dir.file("missing.wav"), false, 1, 0, 1), 0u);
    EXPECT_EQ(log.count("SDL: cannot play effect"), 1); // once per file

    audio->playBackgroundMusic(dir.file("tone.wav"), true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->pauseBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->rewindBackgroundMusic(); // starts again from the beginning, paused or not
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->stopBackgroundMusic(false);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->rewindBackgroundMusic(); // the kept track
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->stopBackgroundMusic(true);
    audio->rewindBackgroundMusic(); // released: nothing to rewind
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());

    audio->playBackgroundMusic(dir.file("missing.mp3"), true);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(log.count("SDL: cannot play music"), 1);

    audio->setBackgroundMusicVolume(0.25f);
    audio->setEffectsVolume(2.0f);
    EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 0.25f);
    EXPECT_FLOAT_EQ(audio->getEffectsVolume(), 1.0f); // held to 0 ... 1
}

TEST(SdlAudio, TheLoopingTrackReallySounds) {
    TempFolder dir("cagebreak-sdl-disk");
    writeTone(dir.file("tone.wav"));
    Env driver("SDL_AUDIODRIVER", "disk");
    Env file("SDL_DISKAUDIOFILE", dir.file("out.raw"));
    {
        // The variables are set before the engine opens, and the inner block ends the engine's
        // handle before the file is read.
        auto audio = sdl::SdlAudioEngine::open();
        ASSERT_TRUE(audio);
        audio->playBackgroundMusic(dir.file("tone.wav"), true);
        SDL_Delay(400); // the disk driver writes what the mixer plays as time passes
    }
    std::ifstream raw(dir.file("out.raw"), std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(raw)), std::istreambuf_iterator<char>());
    std::size_t loud = 0;
    // Two bytes make a sample, low byte first; an odd byte at the end is left out. The casts to
    // unsigned keep a low byte such as 0x80 from spreading its sign over the high one.
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto sample = static_cast<std::int16_t>(static_cast<std::uint8_t>(bytes[i]) |
                                                      static_cast<std::uint8_t>(bytes[i + 1]) << 8);
        // The comparison adds 1 or 0: silence adds nothing, while the tone peaks at 12000.
        loud += std::abs(sample) > 1000;
    }
    EXPECT_GT(loud, 1000u) << bytes.size() << " bytes written";
}

} // namespace
