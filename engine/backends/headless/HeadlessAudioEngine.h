#pragma once

#include <deque>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioEngine.h"

namespace engine {

// One call made to the headless audio engine. operation is the method's name ("playBackgroundMusic",
// "pauseAllEffects", ...); file and loop are set for the calls that take them.
struct AudioCall {
    // Not explicit, so an expected call can be written {"pauseAllEffects"}.
    AudioCall(std::string operation, std::string file = {}, bool loop = false)
        : operation(std::move(operation)), file(std::move(file)), loop(loop) {}

    std::string operation;
    std::string file;
    bool loop;

    bool operator==(const AudioCall&) const = default;
};

// The audio engine of headless runs and of the player without a sound device: plays nothing, records the
// latest calls for tests and the headless driver, and keeps the playing state as a real engine would. With
// no clock to run sounds against, music and looping effects play until stopped; a one-shot effect counts as
// finished once kChannels newer effects have started, as on a mixer of that many channels, so a long run
// keeps no more than that many.
class HeadlessAudioEngine : public AudioEngine {
public:
    // How many of the latest calls calls() keeps: more than any one check needs, few enough that hours of
    // play do not grow the memory.
    static constexpr size_t kKeptCalls = 4096;
    // The effects that can sound at once, as the SDL engine's mixer channels.
    static constexpr size_t kChannels = 32;

    // Creates one, installs it as the current audio engine and returns it.
    static HeadlessAudioEngine* install();

    // The latest calls (at most kKeptCalls), oldest first.
    std::vector<AudioCall> calls() const { return {calls_.begin(), calls_.end()}; }
    void clearCalls() { calls_.clear(); }
    // The music last started, empty when stopped.
    const std::string& currentMusic() const { return music_; }
    bool isEffectPlaying(unsigned id) const;
    size_t playingEffectCount() const;

    void preloadBackgroundMusic(const std::string& file) override;
    void playBackgroundMusic(const std::string& file, bool loop) override;
    void stopBackgroundMusic(bool releaseData) override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override { return !music_.empty() && !musicPaused_; }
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
    struct Effect {
        std::string file;
        bool loop = false;
        bool paused = false;
    };

    void record(const char* operation, const std::string& file = {}, bool loop = false);

    std::deque<AudioCall> calls_;
    std::string music_;
    bool musicPaused_ = false;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    std::map<unsigned, Effect> effects_;
    unsigned nextEffectId_ = 1;
};

}  // namespace engine
