/*
 * These tests choose SDL's audio driver through an environment variable and check which engine is
 * opened: the SDL one when the driver works, otherwise a headless one that records calls, with one
 * warning in the log.
 */
#include "programs/host/driver/DeviceAudio.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/backends/headless/HeadlessAudioEngine.h"
#include "engine/backends/sdl/SdlAudioEngine.h"
#include "engine/base/Log.h"

namespace {

TEST(DeviceAudio, WithoutADeviceSoundsAreRecordedAndTheLogSaysSoOnce) {
    // Must be set before the engine is opened, when the driver is chosen. It is removed straight
    // afterwards so that later tests are unaffected.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    engine::LogCapture capture;
    std::unique_ptr<engine::AudioEngine> audio = player::openDeviceAudioOrHeadless();
    unsetenv("SDL_AUDIODRIVER");
    auto* headless = dynamic_cast<engine::HeadlessAudioEngine*>(audio.get());
    ASSERT_NE(headless, nullptr);
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(capture.countPrefix("warning! no audio device ("), 1u) << capture.lines()[0];
    audio->playBackgroundMusic("gameBGM.mp3", true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(headless->calls().size(), 1u);
}

TEST(DeviceAudio, WithADeviceTheMixerPlays) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::LogCapture capture;
    std::unique_ptr<engine::AudioEngine> audio = player::openDeviceAudioOrHeadless();
    unsetenv("SDL_AUDIODRIVER");
    EXPECT_NE(dynamic_cast<engine::SdlAudioEngine*>(audio.get()), nullptr);
    EXPECT_EQ(capture.countPrefix("warning! no audio device"), 0u);
}

}  // namespace
