/*
 * Drives a HeadlessAudioEngine by hand and checks the two things it remembers: a list of the calls
 * it received, and which music and effects would be playing. Nothing here waits for time to pass,
 * so an effect ends only when it is stopped, unloaded or pushed out by newer ones. Four tests use
 * an engine of their own on the stack. The last installs one as the current AudioEngine and ends
 * it again, so that it does not stay current for later tests.
 */
#include "engine/backends/headless/HeadlessAudioEngine.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::AudioCall;
using engine::AudioEngine;
using engine::HeadlessAudioEngine;

TEST(HeadlessAudioEngine, RecordsEveryCallInOrder) {
    HeadlessAudioEngine audio;
    audio.preloadBackgroundMusic("gameBGM.mp3");
    audio.preloadEffect("Tap.wav");
    audio.playBackgroundMusic("gameBGM.mp3", true);
    audio.playEffect("bublle.mp3", false, 1.0f, 0.0f, 1.0f);
    audio.playEffect("Match5.wav", true, 1.0f, 0.0f, 1.0f);
    audio.pauseAllEffects();
    audio.pauseBackgroundMusic();
    audio.resumeAllEffects();
    audio.resumeBackgroundMusic();
    audio.unloadEffect("Tap.wav");
    audio.stopAllEffects();
    audio.stopBackgroundMusic(true);
    audio.shutdown();
    // An entry holds the method, the file and one flag. The flag carries the loop argument of the
    // play calls: stopBackgroundMusic(true) is still recorded with false, and the volume numbers
    // of playEffect are not recorded at all.
    const std::vector<AudioCall> expected = {
        {"preloadBackgroundMusic", "gameBGM.mp3", false},
        {"preloadEffect", "Tap.wav", false},
        {"playBackgroundMusic", "gameBGM.mp3", true},
        {"playEffect", "bublle.mp3", false},
        {"playEffect", "Match5.wav", true},
        {"pauseAllEffects", "", false},
        {"pauseBackgroundMusic", "", false},
        {"resumeAllEffects", "", false},
        {"resumeBackgroundMusic", "", false},
        {"unloadEffect", "Tap.wav", false},
        {"stopAllEffects", "", false},
        {"stopBackgroundMusic", "", false},
        {"shutdown", "", false},
    };
    EXPECT_EQ(audio.calls(), expected);
    audio.clearCalls();
    EXPECT_TRUE(audio.calls().empty());
}

TEST(HeadlessAudioEngine, MusicPlaysUntilPausedOrStopped) {
    HeadlessAudioEngine audio;
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.resumeBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying()) << "resuming without music starts nothing";
    audio.pauseBackgroundMusic();
    audio.playBackgroundMusic("gameBGM.mp3", true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying()) << "a pause before playing does not hold later music";
    EXPECT_EQ(audio.currentMusic(), "gameBGM.mp3");
    // Pauses are not counted: after two of them a single resume is enough to play again.
    audio.pauseBackgroundMusic();
    audio.pauseBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.resumeBackgroundMusic();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.pauseBackgroundMusic();
    audio.playBackgroundMusic("other.mp3", false);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying()) << "new music plays even while the old was paused";
    // Stopping also forgets the file name, so the resume further down has no music to bring back.
    audio.stopBackgroundMusic(false);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(audio.currentMusic(), "");
    audio.resumeBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
}

TEST(HeadlessAudioEngine, PausingAllEffectsHoldsOnlyThosePlayingThen) {
    HeadlessAudioEngine audio;
    const unsigned tap = audio.playEffect("Tap.wav", false, 1.0f, 0.0f, 1.0f);
    const unsigned loop = audio.playEffect("Match1.wav", true, 1.0f, 0.0f, 1.0f);
    // Ids tell running effects apart, and the first one given out is already not 0.
    EXPECT_NE(tap, 0u);
    EXPECT_NE(tap, loop);
    audio.pauseAllEffects();
    EXPECT_FALSE(audio.isEffectPlaying(tap));
    EXPECT_FALSE(audio.isEffectPlaying(loop));
    const unsigned later = audio.playEffect("Back.wav", false, 1.0f, 0.0f, 1.0f);
    EXPECT_TRUE(audio.isEffectPlaying(later)) << "effects started while others are paused still play";
    EXPECT_EQ(audio.playingEffectCount(), 1u);
    // The two held effects join the one started during the pause: 2 + 1 = 3.
    audio.resumeAllEffects();
    EXPECT_EQ(audio.playingEffectCount(), 3u);
    // Unloading a file ends the effects that play it, even a looping one; Tap.wav is another file
    // and plays on.
    audio.unloadEffect("Match1.wav");
    EXPECT_FALSE(audio.isEffectPlaying(loop));
    EXPECT_TRUE(audio.isEffectPlaying(tap));
    audio.stopAllEffects();
    EXPECT_EQ(audio.playingEffectCount(), 0u);
}

// Hours of play leave the recorder no bigger: the latest calls are kept, and one-shot effects beyond the
// mixer's channels count as finished, oldest first, while looping ones play on.
TEST(HeadlessAudioEngine, KeepsABoundedWindowOfCallsAndForgetsFinishedEffects) {
    HeadlessAudioEngine audio;
    // The looping effect starts first and so is the oldest of all. If age alone decided which
    // effects are dropped, it would go before the two taps.
    const unsigned loop = audio.playEffect("Match1.wav", true, 1.0f, 0.0f, 1.0f);
    const unsigned first = audio.playEffect("Tap.wav", false, 1.0f, 0.0f, 1.0f);
    const unsigned second = audio.playEffect("Tap.wav", false, 1.0f, 0.0f, 1.0f);
    // With the three effects above, kKeptCalls + 3 calls are made, so the three oldest entries
    // must fall out of the list. The last round plays Back.wav, which lets the check of back()
    // tell the newest entry from the many equal Tap.wav ones.
    for (size_t i = 0; i < HeadlessAudioEngine::kKeptCalls; ++i)
        audio.playEffect(i + 1 == HeadlessAudioEngine::kKeptCalls ? "Back.wav" : "Tap.wav", false, 1.0f, 0.0f,
                         1.0f);
    EXPECT_EQ(audio.calls().size(), HeadlessAudioEngine::kKeptCalls);
    EXPECT_EQ(audio.calls().back(), (AudioCall{"playEffect", "Back.wav", false}));
    // The looping effect takes up one of these channels, so kChannels - 1 one-shots are left
    // beside it.
    EXPECT_EQ(audio.playingEffectCount(), HeadlessAudioEngine::kChannels);
    EXPECT_TRUE(audio.isEffectPlaying(loop));
    EXPECT_FALSE(audio.isEffectPlaying(first));
    EXPECT_FALSE(audio.isEffectPlaying(second));
    audio.pauseAllEffects();
    EXPECT_EQ(audio.calls().back(), (AudioCall{"pauseAllEffects"}));
}

TEST(HeadlessAudioEngine, InstallMakesItTheCurrentEngineUntilEnd) {
    HeadlessAudioEngine* installed = HeadlessAudioEngine::install();
    EXPECT_EQ(AudioEngine::getInstance(), installed);
    // The volume is set on the installed object and read through the base class: 3.0 comes back
    // limited to 1.0.
    installed->setEffectsVolume(3.0f);
    EXPECT_EQ(AudioEngine::getInstance()->getEffectsVolume(), 1.0f);
    AudioEngine::end();
    EXPECT_EQ(AudioEngine::getInstance(), nullptr);
}

}  // namespace
