/*
 * Plays music and effects through SDL_mixer, from opening the audio device to closing it. One
 * music track is loaded at a time and replaced when another path is asked for, while effects are
 * loaded on first use and kept by path until the object is destroyed. Volumes are held as 0 to 1
 * and turned into the mixer's integer scale when they are applied. A missing device, decoder or
 * sound file is logged and costs only the sound it would have made.
 */
#include "backends/sdl/SdlAudioEngine.h"

#include "backends/sdl/QuietStderr.h"
#include "engine/base/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace sdl {
namespace {

constexpr int kChannels = 16;

// Clamped before scaling, so that a gain above 1 cannot pass the mixer's maximum of 128; 0.3 gives
// 38.4, rounded to 38.
int mixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

} // namespace

std::unique_ptr<SdlAudioEngine> SdlAudioEngine::open() {
    std::string failure;
    {
        // The sound libraries under SDL print a complaint for every device they try and miss (many
        // lines on a machine without a sound card); the one line logged below says it all.
        QuietStderr quiet;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            failure = SDL_GetError();
        } else if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
            failure = Mix_GetError();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
    }
    if (!failure.empty()) {
        engine::log("SDL: no audio device (%s); the game plays on without sound", failure.c_str());
        return nullptr;
    }
    if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0)
        engine::log("SDL: this SDL_mixer cannot decode MP3 (%s); the background music stays silent",
                    Mix_GetError());
    Mix_AllocateChannels(kChannels);
    return std::unique_ptr<SdlAudioEngine>(new SdlAudioEngine());
}

SdlAudioEngine::~SdlAudioEngine() {
    // Playback stops before the chunks are freed, and they are freed while the mixer is still
    // open; the audio subsystem that open() started goes last.
    Mix_HaltChannel(-1);
    releaseMusic();
    for (auto& [path, chunk] : effects_)
        if (chunk)
            Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioEngine::releaseMusic() {
    Mix_HaltMusic();
    if (music_)
        Mix_FreeMusic(music_);
    music_ = nullptr;
    musicPath_.clear();
}

void SdlAudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
    // The same track asked for again starts over without being loaded again. After a failed load
    // music_ is null and musicPath_ empty, so the next call tries the file once more.
    if (!music_ || path != musicPath_) {
        releaseMusic();
        music_ = Mix_LoadMUS(path.c_str());
        if (!music_) {
            engine::log("SDL: cannot play music '%s': %s", path.c_str(), Mix_GetError());
            return;
        }
        musicPath_ = path;
    }
    musicLoops_ = loop;
    Mix_VolumeMusic(mixerVolume(musicVolume_));
    Mix_PlayMusic(music_, loop ? -1 : 0);
}

void SdlAudioEngine::stopBackgroundMusic(bool releaseData) {
    Mix_HaltMusic();
    if (releaseData)
        releaseMusic();
}

void SdlAudioEngine::pauseBackgroundMusic() {
    Mix_PauseMusic();
}

void SdlAudioEngine::resumeBackgroundMusic() {
    Mix_ResumeMusic();
}

void SdlAudioEngine::rewindBackgroundMusic() {
    if (!music_)
        return;
    Mix_HaltMusic();
    Mix_PlayMusic(music_, musicLoops_ ? -1 : 0);
}

bool SdlAudioEngine::isBackgroundMusicPlaying() const {
    // Mix_PlayingMusic counts paused music as playing too, hence the second test.
    return Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0;
}

void SdlAudioEngine::setBackgroundMusicVolume(float volume) {
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    Mix_VolumeMusic(mixerVolume(musicVolume_));
}

Mix_Chunk* SdlAudioEngine::effect(const std::string& path) {
    auto found = effects_.find(path);
    if (found != effects_.end())
        return found->second;
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk)
        engine::log("SDL: cannot play effect '%s': %s", path.c_str(), Mix_GetError());
    // A failed load is stored as well, as null, so a bad file is tried and logged once.
    return effects_[path] = chunk;
}

unsigned SdlAudioEngine::playEffect(const std::string& path, bool loop, float, float pan, float gain) {
    Mix_Chunk* chunk = effect(path);
    if (!chunk)
        return 0;
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) // every channel busy: this effect is dropped
        return 0;
    Mix_Volume(channel, mixerVolume(effectsVolume_ * gain));
    // Panning only lowers the far side: pan 0.5 gives left 255 * 0.5, rounded to 128, while right
    // stays at 255.
    const float p = std::clamp(pan, -1.0f, 1.0f);
    const auto left = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1.0f - p)));
    const auto right = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1.0f + p)));
    Mix_SetPanning(channel, left, right); // 255, 255 (centre) removes the panning of an earlier effect
    return ++lastEffectId_;
}

void SdlAudioEngine::setEffectsVolume(float volume) {
    effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
    Mix_Volume(-1, mixerVolume(effectsVolume_));
}

} // namespace sdl
