#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioEngine.h"

namespace engine {

// The player's audio engine on SDL_mixer: music streamed on the music channel, effects decoded into memory
// and mixed on 32 channels. Files are looked up through the file utilities' search paths at each load, so a
// sound preloaded before its search path existed still loads when first played. SDL_mixer has no pitch
// control, so the pitch of an effect is ignored. One instance at a time: SDL_mixer's device is process-wide.
class SdlAudioEngine final : public engine::AudioEngine {
public:
    // Opens the audio device. Null when there is none; failure then holds SDL's reason.
    static std::unique_ptr<SdlAudioEngine> open(std::string* failure);
    // Sound effects that have played to their end (or were stopped) since a device was first opened: what a
    // test of a page or window reads to know that sound really ran.
    static int effectsFinished();
    ~SdlAudioEngine() override;

    void preloadBackgroundMusic(const std::string& file) override;
    void playBackgroundMusic(const std::string& file, bool loop) override;
    void stopBackgroundMusic(bool releaseData) override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override;
    float getBackgroundMusicVolume() const override { return musicVolume_; }
    void setBackgroundMusicVolume(float volume) override;
    float getEffectsVolume() const override { return effectsVolume_; }
    void setEffectsVolume(float volume) override;

    void preloadEffect(const std::string& file) override;
    unsigned playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void stopAllEffects() override;
    void unloadEffect(const std::string& file) override;

    void shutdown() override;

private:
    struct Sounds;
    SdlAudioEngine();

    std::unique_ptr<Sounds> sounds_;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    unsigned nextEffectId_ = 1;
    bool open_ = true;
};

}  // namespace engine
