#include "engine/backends/sdl/SdlAudioEngine.h"

#include <SDL2/SDL.h>
#ifndef __EMSCRIPTEN__
#include <alsa/asoundlib.h>
#endif

#include <algorithm>
#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <map>

#include "engine/backends/sdl/MixerLibrary.h"
#include "engine/base/Fail.h"
#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"

namespace engine {

namespace {
// Counted on the mixer's thread.
std::atomic<int> finishedEffects{0};

constexpr int kEffectChannels = 32;

// The mixer of an open engine (open() fails without one).
const MixerLibrary& mixer() {
    return *MixerLibrary::get();
}

Mix_Chunk* loadWav(const char* path) {
    return mixer().loadWavRw(SDL_RWFromFile(path, "rb"), 1);
}

int mixerVolume(float volume) {
    return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}

// The sound loaded from file (found through the search paths) by decode, cached in loaded; null, with one
// warning line, when no search path holds it or it cannot be decoded.
template <typename Sound>
Sound* load(std::map<std::string, Sound*>& loaded, const std::string& file, Sound* (*decode)(const char*),
            const char* kind) {
    if (auto found = loaded.find(file); found != loaded.end()) return found->second;
    const std::string path = FileUtils::getInstance().fullPathForFilename(file);
    WARN_COND_RETURN(path.empty(), nullptr, "warning! sound file not found: %s", file.c_str());
    Sound* sound = decode(path.c_str());
    WARN_COND_RETURN(!sound, nullptr, "warning! could not load %s %s: %s", kind, path.c_str(),
                     SDL_GetError());
    return loaded[file] = sound;
}

template <typename Sound>
void freeAll(std::map<std::string, Sound*>& loaded, void (*free)(Sound*)) {
    for (auto& [file, sound] : loaded)
        free(sound);
    loaded.clear();
}

#ifndef __EMSCRIPTEN__
// libasound prints its own errors to standard error: a page of them when SDL probes a machine without a sound
// card, before SDL gives up with one reason of its own. They become information lines of the log instead.
void logAlsaMessage(const char* file, int line, const char* function, int err, const char* format, ...) {
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    if (err != 0)
        log(LogLevel::Info, "alsa: %s:%d (%s): %s: %s", file, line, function, text, snd_strerror(err));
    else
        log(LogLevel::Info, "alsa: %s:%d (%s): %s", file, line, function, text);
}
#endif

}  // namespace

struct SdlAudioEngine::Sounds {
    std::map<std::string, Mix_Music*> music;
    std::map<std::string, Mix_Chunk*> effects;

    Mix_Music* loadMusic(const std::string& file) { return load(music, file, mixer().loadMusic, "music"); }
    Mix_Chunk* loadEffect(const std::string& file) { return load(effects, file, loadWav, "sound"); }
    void freeMusic() { freeAll(music, mixer().freeMusic); }
    void freeEffects() { freeAll(effects, mixer().freeChunk); }
};

SdlAudioEngine::SdlAudioEngine() : sounds_(std::make_unique<Sounds>()) {}

std::unique_ptr<SdlAudioEngine> SdlAudioEngine::open(std::string* failure) {
#ifndef __EMSCRIPTEN__
    // SDL loads the same libasound when it tries its ALSA driver, so the handler holds there too.
    snd_lib_error_set_handler(logAlsaMessage);
#endif
    if (!MixerLibrary::get()) {
        if (failure) *failure = std::string("SDL_mixer cannot be loaded: ") + SDL_GetError();
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (failure) *failure = SDL_GetError();
        return nullptr;
    }
    // MP3 and Ogg decoders load on demand; WAV needs none, so a missing decoder is only worth a warning.
    const int wanted = MIX_INIT_MP3 | MIX_INIT_OGG;
    if ((mixer().init(wanted) & wanted) != wanted)
        log(LogLevel::Warning, "warning! some sound decoders are missing: %s", SDL_GetError());
    if (mixer().openAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        if (failure) *failure = SDL_GetError();
        mixer().quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    mixer().allocateChannels(kEffectChannels);
    mixer().channelFinished([](int) { finishedEffects.fetch_add(1, std::memory_order_relaxed); });
    return std::unique_ptr<SdlAudioEngine>(new SdlAudioEngine());
}

int SdlAudioEngine::effectsFinished() {
    return finishedEffects.load(std::memory_order_relaxed);
}

SdlAudioEngine::~SdlAudioEngine() {
    shutdown();
}

void SdlAudioEngine::preloadBackgroundMusic(const std::string& file) {
    if (open_) sounds_->loadMusic(file);
}

void SdlAudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    if (!open_) return;
    Mix_Music* track = sounds_->loadMusic(file);
    if (!track) return;
    mixer().volumeMusic(mixerVolume(musicVolume_));
    if (mixer().playMusic(track, loop ? -1 : 0) != 0)
        log(LogLevel::Warning, "warning! could not play music %s: %s", file.c_str(), SDL_GetError());
}

void SdlAudioEngine::stopBackgroundMusic(bool releaseData) {
    if (!open_) return;
    mixer().haltMusic();
    if (releaseData) sounds_->freeMusic();
}

void SdlAudioEngine::pauseBackgroundMusic() {
    if (open_) mixer().pauseMusic();
}

void SdlAudioEngine::resumeBackgroundMusic() {
    if (open_) mixer().resumeMusic();
}

bool SdlAudioEngine::isBackgroundMusicPlaying() const {
    return open_ && mixer().playingMusic() && !mixer().pausedMusic();
}

void SdlAudioEngine::setBackgroundMusicVolume(float volume) {
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    if (open_) mixer().volumeMusic(mixerVolume(musicVolume_));
}

void SdlAudioEngine::setEffectsVolume(float volume) {
    effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
}

void SdlAudioEngine::preloadEffect(const std::string& file) {
    if (open_) sounds_->loadEffect(file);
}

unsigned SdlAudioEngine::playEffect(const std::string& file, bool loop, float, float pan, float gain) {
    if (!open_) return 0;
    Mix_Chunk* chunk = sounds_->loadEffect(file);
    if (!chunk) return 0;
    const int channel = mixer().playChannelTimed(-1, chunk, loop ? -1 : 0, -1);
    WARN_COND_RETURN(channel < 0, 0, "warning! could not play sound %s: %s", file.c_str(), SDL_GetError());
    mixer().volume(channel, mixerVolume(effectsVolume_ * std::max(gain, 0.0f)));
    // Channels are reused, so the panning is set on every start; full volume on both sides removes it.
    pan = std::clamp(pan, -1.0f, 1.0f);
    const auto left = static_cast<Uint8>(255 * (pan > 0 ? 1 - pan : 1));
    const auto right = static_cast<Uint8>(255 * (pan < 0 ? 1 + pan : 1));
    mixer().setPanning(channel, left, right);
    return nextEffectId_++;
}

void SdlAudioEngine::pauseAllEffects() {
    if (open_) mixer().pause(-1);
}

void SdlAudioEngine::resumeAllEffects() {
    if (open_) mixer().resume(-1);
}

void SdlAudioEngine::stopAllEffects() {
    if (open_) mixer().haltChannel(-1);
}

void SdlAudioEngine::unloadEffect(const std::string& file) {
    auto found = sounds_->effects.find(file);
    if (!open_ || found == sounds_->effects.end()) return;
    mixer().freeChunk(found->second);  // halts the channels still playing it
    sounds_->effects.erase(found);
}

void SdlAudioEngine::shutdown() {
    if (!open_) return;
    open_ = false;
    mixer().haltChannel(-1);
    mixer().haltMusic();
    sounds_->freeMusic();
    sounds_->freeEffects();
    mixer().closeAudio();
    mixer().quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace engine
