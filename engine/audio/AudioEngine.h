#pragma once

#include <memory>
#include <string>

namespace engine {

// The simple audio engine: one background-music channel plus fire-and-forget sound effects. Files are named
// as the game names them and found through the file utilities' search paths. The program installs one backend
// at start (the SDL_mixer one in the player, the recording one in the headless driver and in tests). Main
// thread only.
class AudioEngine {
public:
    virtual ~AudioEngine() = default;

    // The installed engine; null until a program installs one and after `end`.
    static AudioEngine* getInstance();
    // Installs engine, shutting down and destroying the one installed before.
    static void setInstance(std::unique_ptr<AudioEngine> engine);
    // Shuts down and destroys the installed engine.
    static void end();

    virtual void preloadBackgroundMusic(const std::string& file) = 0;
    // Replaces whatever music plays; loop repeats it until stopped.
    virtual void playBackgroundMusic(const std::string& file, bool loop = false) = 0;
    // releaseData also unloads the music.
    virtual void stopBackgroundMusic(bool releaseData = false) = 0;
    virtual void pauseBackgroundMusic() = 0;
    // Continues paused music; does nothing when the music is not paused.
    virtual void resumeBackgroundMusic() = 0;
    // True while music plays, false when paused, stopped or finished.
    virtual bool isBackgroundMusicPlaying() const = 0;
    // Volumes from 0 to 1.
    virtual float getBackgroundMusicVolume() const = 0;
    virtual void setBackgroundMusicVolume(float volume) = 0;
    virtual float getEffectsVolume() const = 0;
    virtual void setEffectsVolume(float volume) = 0;

    virtual void preloadEffect(const std::string& file) = 0;
    // Starts an effect on a free channel and returns its id, 0 when it could not start. pan runs from -1
    // (left) to 1 (right); gain scales the effects volume.
    virtual unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f,
                                float pan = 0.0f, float gain = 1.0f) = 0;
    // Pauses the effects playing now; effects started afterwards play.
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void stopAllEffects() = 0;
    virtual void unloadEffect(const std::string& file) = 0;

    // Stops everything and releases the sounds and the device.
    virtual void shutdown() = 0;
};

}  // namespace engine
