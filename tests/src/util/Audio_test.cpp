/*
 * Runs Audio against a headless engine that records the calls it receives, then compares that
 * record with the expected one. The fixture resets the program state, installs the recording
 * engine and fetches the Audio instance, and each test drives Audio and reads the result back from
 * the engine. Comparing whole call lists means that an additional, missing or reordered call fails
 * too. The last test leaves the fixture out and runs with the engine ended.
 */
#include "util/Audio.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/ProgramState.h"
#include "engine/backends/headless/HeadlessAudioEngine.h"
#include "engine/base/Log.h"

namespace game {
namespace {

using engine::AudioCall;

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetProgramState();
        engine_ = engine::HeadlessAudioEngine::install();
        audio_ = Audio::getInstance();
    }
    void TearDown() override { resetProgramState(); }

    engine::HeadlessAudioEngine* engine_ = nullptr;
    Audio* audio_ = nullptr;
};

TEST_F(AudioTest, EachSoundPlaysItsFileOnce) {
    // The number given to playMatch picks the file: 1 and 2 have their own, while 3 and 12 both
    // expect Match5.wav, so larger matches share one sound.
    const struct {
        const char* name;
        std::function<void(Audio&)> play;
        const char* file;
    } cases[] = {
        {"playBtnSelect", [](Audio& a) { a.playBtnSelect(); }, "bublle.mp3"},
        {"playTapBack", [](Audio& a) { a.playTapBack(); }, "Back.wav"},
        {"playGameOver", [](Audio& a) { a.playGameOver(); }, "Lose.wav"},
        {"playSound", [](Audio& a) { a.playSound("getcoin.mp3"); }, "getcoin.mp3"},
        {"playMatch(1)", [](Audio& a) { a.playMatch(1); }, "Match1.wav"},
        {"playMatch(2)", [](Audio& a) { a.playMatch(2); }, "Match2.wav"},
        {"playMatch(3)", [](Audio& a) { a.playMatch(3); }, "Match5.wav"},
        {"playMatch(12)", [](Audio& a) { a.playMatch(12); }, "Match5.wav"},
    };
    for (const auto& c : cases) {
        // The record grows from call to call; without clearing it, the second case would also see
        // the first case's playEffect.
        engine_->clearCalls();
        c.play(*audio_);
        EXPECT_EQ(engine_->calls(), (std::vector<AudioCall>{{"playEffect", c.file, false}})) << c.name;
    }
}

TEST_F(AudioTest, MatchOfNothingPlaysNothingAndSaysSo) {
    engine::LogCapture log;
    ::testing::internal::CaptureStdout();
    audio_->playMatch(0);
    // The message has to arrive through the log alone, so standard output is captured as well and
    // must stay empty.
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(log.lines(), std::vector<std::string>{"error! s is not right!"});
    EXPECT_TRUE(engine_->calls().empty());
}

TEST_F(AudioTest, PreparePreloadsMusicThenEffectsInOrder) {
    audio_->prepare();
    EXPECT_EQ(engine_->calls(), (std::vector<AudioCall>{{"preloadBackgroundMusic", "gameBGM.mp3"},
                                                        {"preloadEffect", "Tap.wav"},
                                                        {"preloadEffect", "Back.wav"},
                                                        {"preloadEffect", "Match1.wav"},
                                                        {"preloadEffect", "Match2.wav"},
                                                        {"preloadEffect", "Match5.wav"}}));
}

TEST_F(AudioTest, PauseThenResumeRestoresMusicAndEffects) {
    audio_->playBGM("gameBGM.mp3", true);
    audio_->playBtnSelect();
    // Drops the calls that started the music and the effect, leaving just the four pause and
    // resume calls for the final comparison.
    engine_->clearCalls();

    audio_->pause();
    EXPECT_FALSE(audio_->isBackgroundMusicPlaying());
    EXPECT_EQ(engine_->playingEffectCount(), 0u);
    audio_->resume();
    EXPECT_TRUE(audio_->isBackgroundMusicPlaying());
    EXPECT_EQ(engine_->playingEffectCount(), 1u);
    EXPECT_EQ(
        engine_->calls(),
        (std::vector<AudioCall>{
            {"pauseAllEffects"}, {"pauseBackgroundMusic"}, {"resumeAllEffects"}, {"resumeBackgroundMusic"}}));
}

TEST_F(AudioTest, EffectsStartedAfterPauseEffectStillPlay) {
    audio_->playTapBack();
    audio_->pauseEffect();
    EXPECT_EQ(engine_->playingEffectCount(), 0u);
    audio_->playBtnSelect();
    // The count is 1, not 2: the first effect stays paused, and the pause does not carry over to
    // one started later.
    EXPECT_EQ(engine_->playingEffectCount(), 1u);
}

// A plain TEST, because the fixture would install an engine. Music counts as not playing even
// after playBGM.
TEST(AudioWithoutEngineTest, EveryCallIsHarmless) {
    engine::AudioEngine::end();
    Audio* audio = Audio::getInstance();
    audio->prepare();
    audio->playBGM("gameBGM.mp3", true);
    audio->pause();
    audio->resume();
    audio->playBtnSelect();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
}

}  // namespace
}  // namespace game
