/*
 * Starts the application object on the headless engine and compares the traces it leaves with
 * expected ones: recorded audio calls, log lines, the running scene and the stored settings. The
 * fixture makes the object on first use, so a saved switch, a ready-made view or a log capture has
 * to be in place before launch() is called. Later events, such as going to the background or a
 * delayed call, are then driven by hand, with runFrames() moving the clock instead of real
 * waiting.
 */
#include "app/AppDelegate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/MenuScene.h"
#include "engine/base/Log.h"
#include "engine/scene/Layer.h"
#include "menus/MenuLayer.h"
#include "tests/src/app/AppFixture.h"
#include "util/Audio.h"
#include "util/RatedKey.h"

namespace game {
namespace {

using engine::AudioCall;

// The calls expected before the music starts. Tests compare whole vectors, so a changed order, a
// missing sound or an extra one fails them.
const std::vector<AudioCall> kPreload = {
    {"preloadBackgroundMusic", "gameBGM.mp3"},
    {"preloadEffect", "Tap.wav"},
    {"preloadEffect", "Back.wav"},
    {"preloadEffect", "Match1.wav"},
    {"preloadEffect", "Match2.wav"},
    {"preloadEffect", "Match5.wav"},
};

// Builds the full expected start-up trace: the preloads, the start of the looping music, then what
// the switches add. With an empty rest that is 6 preloads and 1 play call, so 7 entries.
std::vector<AudioCall> preloadThen(std::vector<AudioCall> rest) {
    std::vector<AudioCall> calls = kPreload;
    calls.push_back({"playBackgroundMusic", "gameBGM.mp3", true});
    calls.insert(calls.end(), rest.begin(), rest.end());
    return calls;
}

using AppDelegateTest = AppFixture;

TEST_F(AppDelegateTest, StartUpSetsUpTheEngineAndRunsTheMenuScene) {
    // The capture must exist before launch(), since the search paths are checked from the lines
    // logged while starting.
    engine::LogCapture log;
    launch();

    engine::Director* director = engine::Director::getInstance();
    EXPECT_TRUE(engine::Application::hasView());
    EXPECT_EQ(engine::Application::viewAttributes(), (engine::ContextAttributes{8, 8, 8, 8, 24, 8}));
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60.0);
    EXPECT_EQ(director->getDesignResolutionSize(), engine::Size(640, 1136));
    EXPECT_EQ(app().getDesinResolution(), engine::Size(640, 1136));

    auto* scene = dynamic_cast<MenuScene*>(director->getRunningScene());
    ASSERT_NE(scene, nullptr);
    ASSERT_NE(scene->getMenuLayer(), nullptr);
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    EXPECT_EQ(scene->getChildren().at(0), scene->getMenuLayer());
    EXPECT_EQ(scene->getMenuLayer()->getLocalZOrder(), 0);

    // Search paths: the resource root, then the five folders in order.
    const std::string root = engine::FileUtils::getInstance().getResourceRoot();
    std::vector<std::string> paths;
    // rfind with position 0 can match only at the start of the line, which makes it a prefix test.
    for (const std::string& line : log.lines())
        if (line.rfind("search path: ", 0) == 0) paths.push_back(line);
    EXPECT_EQ(paths, (std::vector<std::string>{
                         "search path: " + root, "search path: " + root + "res/",
                         "search path: " + root + "common/", "search path: " + root + "buy/",
                         "search path: " + root + "music/", "search path: " + root + "words/"}));

    // The catalogues and the string table were loaded through those paths.
    EXPECT_FALSE(GameData::getInstance()->getModeList().empty());
    EXPECT_FALSE(GameData::getInstance()->getBuyList().empty());
    EXPECT_TRUE(log.contains("file:abc_en.png"));
    EXPECT_EQ(localized("Play"), "Play");

    // Both switches on: the music plays, nothing is paused.
    EXPECT_EQ(audio_->calls(), preloadThen({}));
    EXPECT_TRUE(audio_->isBackgroundMusicPlaying());
}

TEST_F(AppDelegateTest, StartUpWithMusicOffPausesOnlyTheMusic) {
    // Saved before launch() because the switches are applied during start-up; saving it afterwards
    // would leave the music playing.
    GameData::getInstance()->saveMusicOff(true);
    launch();
    EXPECT_EQ(audio_->calls(), preloadThen({{"pauseBackgroundMusic"}}));
    EXPECT_FALSE(audio_->isBackgroundMusicPlaying());

    // Effects stay active.
    audio_->clearCalls();
    Audio::getInstance()->playBtnSelect();
    EXPECT_EQ(audio_->playingEffectCount(), 1u);
}

TEST_F(AppDelegateTest, StartUpWithSoundOffPausesBothAndTheMenuResumesTheMusic) {
    GameData::getInstance()->saveSoundOff(true);
    launch();
    // The sound switch alone is off here. Start-up pauses effects and music together, and the menu
    // then resumes the music because the music switch is still on, so the order of these three
    // calls decides that music plays in the end.
    EXPECT_EQ(audio_->calls(),
              preloadThen({{"pauseAllEffects"}, {"pauseBackgroundMusic"}, {"resumeBackgroundMusic"}}));
    EXPECT_TRUE(audio_->isBackgroundMusicPlaying());
}

TEST_F(AppDelegateTest, AViewAlreadyThereIsKept) {
    // Its attributes differ from the ones start-up uses for its own view, so a replaced view would
    // show up in both checks below.
    engine::Application::createView("player window", engine::ContextAttributes{5, 6, 5, 0, 16, 0});
    launch();
    EXPECT_EQ(engine::Application::viewTitle(), "player window");
    EXPECT_EQ(engine::Application::viewAttributes(), (engine::ContextAttributes{5, 6, 5, 0, 16, 0}));
}

TEST_F(AppDelegateTest, BackgroundStopsTheLoopAndForegroundFollowsTheSwitches) {
    // The two switches are independent: the music switch decides the first call on return and the
    // sound switch the second. All four combinations run on one launched application.
    const struct {
        bool musicOn;
        bool soundOn;
        std::vector<AudioCall> foreground;
        bool musicPlaying;
    } cases[] = {
        {true, true, {{"resumeBackgroundMusic"}, {"resumeAllEffects"}}, true},
        {false, true, {{"pauseBackgroundMusic"}, {"resumeAllEffects"}}, false},
        {true, false, {{"resumeBackgroundMusic"}, {"pauseAllEffects"}}, true},
        {false, false, {{"pauseBackgroundMusic"}, {"pauseAllEffects"}}, false},
    };
    launch();
    engine::Director* director = engine::Director::getInstance();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("music ") + (c.musicOn ? "on" : "off") + ", sound " +
                     (c.soundOn ? "on" : "off"));
        // The music played before going away in every case.
        Audio::getInstance()->resume();
        // The settings store "off" while the table says "on", hence the negation.
        GameData::getInstance()->saveMusicOff(!c.musicOn);
        GameData::getInstance()->saveSoundOff(!c.soundOn);
        // Drops the calls made by resume() above, so that the comparison starts at the move to the
        // background.
        audio_->clearCalls();

        app().applicationDidEnterBackground();
        EXPECT_FALSE(director->isAnimating());
        // Both pauses are expected whatever the switches say; the switches matter again on the way
        // back.
        EXPECT_EQ(audio_->calls(), (std::vector<AudioCall>{{"pauseBackgroundMusic"}, {"pauseAllEffects"}}));
        EXPECT_FALSE(audio_->isBackgroundMusicPlaying());

        audio_->clearCalls();
        app().applicationWillEnterForeground();
        EXPECT_TRUE(director->isAnimating());
        EXPECT_EQ(audio_->calls(), c.foreground);
        EXPECT_EQ(audio_->isBackgroundMusicPlaying(), c.musicPlaying);
    }
}

TEST_F(AppDelegateTest, DelayCallFuncRunsOnceOnTheVirtualClock) {
    launch();
    engine::Node* node = engine::Director::getInstance()->getRunningScene();

    int now = 0;
    // A delay of zero or less is still not run inside the call. The counters stay 0 until the next
    // main loop step, which the check before runFrames(1) proves.
    app().delayCallFunc(0, node, [&now] { ++now; });
    int negative = 0;
    app().delayCallFunc(-1, node, [&negative] { ++negative; });
    int later = 0;
    app().delayCallFunc(1.0f, node, [&later] { ++later; });
    EXPECT_EQ(now, 0);

    runFrames(1);
    EXPECT_EQ(now, 1);
    EXPECT_EQ(negative, 1);
    EXPECT_EQ(later, 0);

    // One frame has already passed, so this makes 59 frames, or about 0.983 s, just short of the 1
    // s delay.
    runFrames(58);
    EXPECT_EQ(later, 0);
    runFrames(1);  // 60 frames of 1/60 s
    EXPECT_EQ(later, 1);

    // Two more seconds show that the delayed calls do not repeat.
    runFrames(120);
    EXPECT_EQ(now, 1);
    EXPECT_EQ(later, 1);
}

TEST_F(AppDelegateTest, DelayCallFuncWithoutANodeOnlyWarns) {
    engine::LogCapture log;
    // The callback fails the test if it is ever run, so the warning has to come in place of the
    // call.
    app().delayCallFunc(0, nullptr, [] { FAIL(); });
    EXPECT_EQ(log.countPrefix("warning!"), 1u);
}

TEST_F(AppDelegateTest, MsgByValueNamesTheVersionCheckStatuses) {
    // Statuses 1 to 4 have their own text. The values just outside that range, 0 and 5, and the
    // negative -1 share the general one.
    const struct {
        int status;
        const char* text;
    } cases[] = {
        {1, "没有找到该应用!"}, {2, "参数异常!"},     {3, "成功！版本服务已启动!"}, {4, "未启动!"},
        {0, "未知异常错误!"},   {5, "未知异常错误!"}, {-1, "未知异常错误!"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AppDelegate::msgByValue(c.status), c.text) << c.status;
}

TEST_F(AppDelegateTest, ExpansionNeedsATextUnderTheRatedKey) {
    EXPECT_EQ(app().ratedKey(), "com.tanglefox.words_1.23");
    // The application's method and the free function must agree, because the settings are written
    // under one and read through the other.
    EXPECT_EQ(app().ratedKey(), ratedKey());
    EXPECT_FALSE(app().isAllowExpand());

    engine::UserDefault::getInstance()->setStringForKey(ratedKey(), "");
    EXPECT_FALSE(app().isAllowExpand());
    // What the version check stores when it accepts this version.
    engine::UserDefault::getInstance()->setStringForKey(ratedKey(), "1.23");
    EXPECT_TRUE(app().isAllowExpand());
}

TEST_F(AppDelegateTest, TheApplicationObjectIsReachableWhileItLives) {
    // Has to come before app(), which creates the object on its first call.
    EXPECT_EQ(AppDelegate::getInstance(), nullptr);
    AppDelegate& created = app();
    EXPECT_EQ(AppDelegate::getInstance(), &created);
    // Leaves the reference "created" dangling, so from here on only the static pointer is looked
    // at.
    app_.reset();
    EXPECT_EQ(AppDelegate::getInstance(), nullptr);
}

TEST_F(AppDelegateTest, DestroyingTheApplicationShutsTheAudioDown) {
    launch();
    // The audio engine goes away with the application object, so audio_ is not used after this.
    app_.reset();
    EXPECT_EQ(engine::AudioEngine::getInstance(), nullptr);
}

}  // namespace
}  // namespace game
