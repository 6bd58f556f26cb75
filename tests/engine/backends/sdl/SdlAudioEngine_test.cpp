/*
 * Plays music and effects through the real mixer and checks the playing state, the returned effect
 * ids, the logged warnings and the volumes. Each test gets a newly opened engine, which finds
 * sounds by name through the shared FileUtils search paths. An effect id of 0 means that nothing
 * was started.
 */
#include "engine/backends/sdl/SdlAudioEngine.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"
#include "tests/support/TempDir.h"

namespace {

using engine::SdlAudioEngine;

// SDL's dummy audio driver consumes sound in real time without hardware, so the mixer runs as on a device.
class SdlAudioEngineTest : public ::testing::Test {
protected:
    // The driver variable must be set before open(), which starts the audio device. FileUtils is
    // one shared instance, so it is reset first to drop paths left by earlier tests. The temporary
    // folder is added as a search path so that broken.wav can be found by its bare name.
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        engine::FileUtils::getInstance().reset();
        engine::FileUtils::getInstance().addSearchPath("music");
        engine::FileUtils::getInstance().addSearchPath(temp_.str());
        std::ofstream(temp_.file("broken.wav"), std::ios::binary) << "RIFF\x10\0\0\0WAVEjunkjunkjunk";
        std::string failure;
        audio_ = SdlAudioEngine::open(&failure);
        ASSERT_TRUE(audio_) << failure;
    }
    void TearDown() override {
        // The engine goes first, while the search paths and the driver setting it was opened with
        // are still in place.
        audio_.reset();
        engine::FileUtils::getInstance().reset();
        unsetenv("SDL_AUDIODRIVER");
    }

    testing_support::TempDir temp_;
    std::unique_ptr<SdlAudioEngine> audio_;
};

TEST_F(SdlAudioEngineTest, MusicFromTheSearchPathsPlaysPausesResumesAndStops) {
    audio_->preloadBackgroundMusic("gameBGM.mp3");
    // Preloading must not start the music.
    EXPECT_FALSE(audio_->isBackgroundMusicPlaying());
    audio_->playBackgroundMusic("gameBGM.mp3", true);
    EXPECT_TRUE(audio_->isBackgroundMusicPlaying());
    audio_->pauseBackgroundMusic();
    EXPECT_FALSE(audio_->isBackgroundMusicPlaying());
    audio_->resumeBackgroundMusic();
    EXPECT_TRUE(audio_->isBackgroundMusicPlaying());
    // Passing true also releases the loaded music, so the next play call has to load the file
    // again.
    audio_->stopBackgroundMusic(true);
    EXPECT_FALSE(audio_->isBackgroundMusicPlaying());
    audio_->playBackgroundMusic("gameBGM.mp3", false);
    EXPECT_TRUE(audio_->isBackgroundMusicPlaying()) << "music released by stop loads again";
    // From here on the engine object still exists and accepts calls, but a play call has no
    // effect.
    audio_->shutdown();
    EXPECT_FALSE(audio_->isBackgroundMusicPlaying());
    audio_->playBackgroundMusic("gameBGM.mp3", true);
    EXPECT_FALSE(audio_->isBackgroundMusicPlaying()) << "a shut-down engine plays nothing";
}

TEST_F(SdlAudioEngineTest, EffectsStartWithDistinctIdsAndSurviveThePauseOfOthers) {
    audio_->preloadEffect("Tap.wav");
    const unsigned tap = audio_->playEffect("Tap.wav", false, 1.0f, 0.0f, 1.0f);
    const unsigned bubble = audio_->playEffect("bublle.mp3", true, 1.0f, -0.5f, 0.5f);
    EXPECT_NE(tap, 0u);
    EXPECT_NE(bubble, 0u);
    EXPECT_NE(tap, bubble);
    audio_->pauseAllEffects();
    // The pause applies to the effects already started; a new one still gets a valid id.
    EXPECT_NE(audio_->playEffect("Back.wav", false, 1.0f, 1.0f, 1.0f), 0u);
    audio_->resumeAllEffects();
    // Unloads an effect that was started earlier and never explicitly stopped. Playing it again
    // must load it anew and return a nonzero id.
    audio_->unloadEffect("bublle.mp3");
    EXPECT_NE(audio_->playEffect("bublle.mp3", false, 1.0f, 0.0f, 1.0f), 0u)
        << "an unloaded effect loads again";
    audio_->stopAllEffects();
}

TEST_F(SdlAudioEngineTest, MissingAndBrokenFilesPlayNothingAndSaySoOnce) {
    // Starts after SetUp, so the line counts below hold only what this test causes.
    engine::LogCapture capture;
    EXPECT_EQ(audio_->playEffect("nothing.wav", false, 1.0f, 0.0f, 1.0f), 0u);
    audio_->playBackgroundMusic("nothing.mp3", true);
    EXPECT_FALSE(audio_->isBackgroundMusicPlaying());
    EXPECT_EQ(capture.count("warning! sound file not found: nothing.wav"), 1u);
    EXPECT_EQ(capture.count("warning! sound file not found: nothing.mp3"), 1u);

    // This file exists on the search path, so the lookup succeeds and the failure comes from
    // loading. The warning therefore names the full path, not the bare name.
    EXPECT_EQ(audio_->playEffect("broken.wav", false, 1.0f, 0.0f, 1.0f), 0u);
    EXPECT_EQ(capture.countPrefix("warning! could not load sound " + temp_.file("broken.wav")), 1u);
    // Two files not found and one not loaded make three lines, so no failure is reported twice.
    EXPECT_EQ(capture.lines().size(), 3u);
}

TEST_F(SdlAudioEngineTest, VolumesStayBetweenZeroAndOne) {
    EXPECT_EQ(audio_->getBackgroundMusicVolume(), 1.0f);
    EXPECT_EQ(audio_->getEffectsVolume(), 1.0f);
    audio_->setBackgroundMusicVolume(0.25f);
    // A negative volume is raised to 0, while 0.25 lies within the range and is kept unchanged.
    audio_->setEffectsVolume(-2.0f);
    EXPECT_EQ(audio_->getBackgroundMusicVolume(), 0.25f);
    EXPECT_EQ(audio_->getEffectsVolume(), 0.0f);
}

}  // namespace
