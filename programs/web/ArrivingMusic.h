#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/audio/AudioEngine.h"

namespace web {

// The device's audio engine for a page whose background music comes in a package fetched after the main menu
// shows: music asked for while its file is not there yet waits (silently: the warning of a missing file is
// for files that never come) and starts, paused or not as the game left it, once the package is in
// (`packageArrived`). Everything else goes straight to the device.
class ArrivingMusic : public engine::AudioEngine {
public:
    explicit ArrivingMusic(std::unique_ptr<engine::AudioEngine> device) : device_(std::move(device)) {}

    // The later package's files are in the file system: the waiting music starts, and from now on a missing
    // file is the device's to report.
    void packageArrived();

    void preloadBackgroundMusic(const std::string& file) override;
    void playBackgroundMusic(const std::string& file, bool loop) override;
    void stopBackgroundMusic(bool releaseData) override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    // Waiting music counts as playing unless paused: the game pauses and resumes it as it would the music.
    bool isBackgroundMusicPlaying() const override;
    float getBackgroundMusicVolume() const override { return device_->getBackgroundMusicVolume(); }
    void setBackgroundMusicVolume(float volume) override { device_->setBackgroundMusicVolume(volume); }
    float getEffectsVolume() const override { return device_->getEffectsVolume(); }
    void setEffectsVolume(float volume) override { device_->setEffectsVolume(volume); }

    void preloadEffect(const std::string& file) override { device_->preloadEffect(file); }
    unsigned playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) override {
        return device_->playEffect(file, loop, pitch, pan, gain);
    }
    void pauseAllEffects() override { device_->pauseAllEffects(); }
    void resumeAllEffects() override { device_->resumeAllEffects(); }
    void stopAllEffects() override { device_->stopAllEffects(); }
    void unloadEffect(const std::string& file) override { device_->unloadEffect(file); }
    void shutdown() override;

private:
    struct Waiting {
        std::string file;
        bool loop = false;
        bool paused = false;
    };

    // True when the file is to come with the later package rather than being missing for good.
    bool comesLater(const std::string& file) const;

    std::unique_ptr<engine::AudioEngine> device_;
    bool arrived_ = false;
    std::optional<Waiting> waiting_;
};

}  // namespace web
