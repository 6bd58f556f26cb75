// The game's application in the headless driver: start-up with the switches of the settings store, the Java
// part's native callbacks posted from a script, background and foreground.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ProgramState.h"
#include "data/GameData.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "tests/programs/player/PlayerProcess.h"
#include "tests/support/TempDir.h"
#include "tests/support/TextFiles.h"

namespace {

using testing_support::lines;

// The audio calls of a start-up with both switches on, in the order the player reports them. Tests
// compare whole lists, so an extra, missing or reordered call fails them.
const std::vector<std::string> kStartUp = {
    "preloadBackgroundMusic gameBGM.mp3",
    "preloadEffect Tap.wav",
    "preloadEffect Back.wav",
    "preloadEffect Match1.wav",
    "preloadEffect Match2.wav",
    "preloadEffect Match5.wav",
    "playBackgroundMusic gameBGM.mp3 loop",
};

// Appends to a copy of the start-up calls, so a test lists just what follows them; an empty list
// expects the start-up alone.
std::vector<std::string> startUpThen(const std::vector<std::string>& rest) {
    std::vector<std::string> all = kStartUp;
    all.insert(all.end(), rest.begin(), rest.end());
    return all;
}

// Works on one data directory from two sides: the tests store or read settings through the
// singletons of their own process, and the player is started on the same directory.
class AppCommandsTest : public ::testing::Test {
protected:
    using Outcome = player_testing::PlayerOutcome;

    // The singletons outlive a test, so the reset keeps one test's settings from the next.
    // GoogleTest calls it after a failed ASSERT too.
    void TearDown() override { game::resetProgramState(); }

    // Stores the switches in the data directory the player will use, as the settings screen would.
    void storeSwitches(bool musicOn, bool soundOn) {
        // The order matters: the path comes first so that the reload reads the player's directory,
        // and the old GameData is dropped so that the next getInstance starts from those settings.
        engine::FileUtils::getInstance().setWritablePath(dataDir());
        engine::UserDefault::getInstance()->reload();
        game::GameData::destroyInstance();
        // The store keeps "off" flags, hence the negation: musicOn true saves false.
        game::GameData::getInstance()->saveMusicOff(!musicOn);
        game::GameData::getInstance()->saveSoundOff(!soundOn);
    }

    std::string dataDir() const { return dir_.file("data"); }

    Outcome run(const std::string& script) {
        // Each run of a test gets the same data directory, so a later run starts from what earlier
        // ones stored.
        return player_testing::runPlayer(dir_, "--headless --verbose --lang en --data-dir " + dataDir(),
                                         script);
    }

    testing_support::TempDir dir_;
};

TEST_F(AppCommandsTest, StartUpFollowsTheSwitchesAndAddsTheSearchPathsInOrder) {
    const struct {
        bool musicOn;
        bool soundOn;
        std::vector<std::string> audio;
    } cases[] = {
        {true, true, startUpThen({})},
        // The music starts and is paused at once; effects stay active.
        {false, true, startUpThen({"pauseBackgroundMusic"})},
        // Both paused; the menu scene resumes the music because music is on and nothing plays.
        {true, false, startUpThen({"pauseAllEffects", "pauseBackgroundMusic", "resumeBackgroundMusic"})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("music ") + (c.musicOn ? "on" : "off") + ", sound " +
                     (c.soundOn ? "on" : "off"));
        // The cases share one directory, so both switches are written anew for each.
        storeSwitches(c.musicOn, c.soundOn);
        const Outcome outcome = run("wait 0.1\naudio\n");
        ASSERT_EQ(outcome.code, 0) << outcome.err;
        EXPECT_EQ(lines(outcome.out), c.audio);

        std::vector<std::string> paths;
        // Keeps the last directory of each path. The search starts at size() - 2 to step over the
        // closing slash: "search path: /a/common/" has 23 characters, the search from index 21
        // finds the slash at 15, and "/common/" remains.
        for (const std::string& line : lines(outcome.err))
            if (line.rfind("search path: ", 0) == 0)
                paths.push_back(line.substr(line.find_last_of('/', line.size() - 2)));
        EXPECT_EQ(paths, (std::vector<std::string>{"/resources/", "/res/", "/common/", "/buy/", "/music/",
                                                   "/words/"}));
    }
}

TEST_F(AppCommandsTest, ReturningWithMusicOffKeepsTheMusicPaused) {
    storeSwitches(true, true);
    // The first audio command writes the calls to a file while the game is in the background, the
    // second prints them after the return. The list accumulates, so the second repeats the pauses
    // of the first.
    const Outcome outcome =
        run("wait 0.1\nbackground\naudio " + dir_.file("away.txt") + "\nforeground\naudio\n");
    ASSERT_EQ(outcome.code, 0) << outcome.err;
    EXPECT_EQ(lines(testing_support::readFile(dir_.file("away.txt"))),
              startUpThen({"pauseBackgroundMusic", "pauseAllEffects"}));
    EXPECT_EQ(lines(outcome.out), startUpThen({"pauseBackgroundMusic", "pauseAllEffects",
                                               "resumeBackgroundMusic", "resumeAllEffects"}));

    storeSwitches(false, true);
    const Outcome musicOff = run("wait 0.1\nbackground\nforeground\naudio\n");
    ASSERT_EQ(musicOff.code, 0) << musicOff.err;
    // Three music pauses are expected: one at start-up because music is off, one on leaving, and
    // one on return where the run above resumes the music.
    EXPECT_EQ(lines(musicOff.out),
              startUpThen({"pauseBackgroundMusic", "pauseBackgroundMusic", "pauseAllEffects",
                           "pauseBackgroundMusic", "resumeAllEffects"}));
}

TEST_F(AppCommandsTest, NativeCallbacksFromTheScriptShowTheirMessages) {
    const Outcome outcome =
        run("wait 0.1\n"
            "java SendInfo com.tanglefox.words.pack1\n"
            "java viewAdsInfo 60 1\n"
            "java viewAdsInfo 60 0\n"
            "java SendInfo\n"
            "dump\n");
    ASSERT_EQ(outcome.code, 0) << outcome.err;
    EXPECT_NE(outcome.out.find(R"("title": "Thank you! You received 100 Coins")"), std::string::npos)
        << outcome.out;
    EXPECT_NE(outcome.out.find(R"("title": "60 Coins received")"), std::string::npos);
    EXPECT_NE(outcome.out.find(R"("title": "",)"), std::string::npos);

    // The coins stayed with the player: 100 bought and 60 for the video.
    engine::FileUtils::getInstance().setWritablePath(dataDir());
    // This process must read the settings again, since the player changed them in its own run.
    engine::UserDefault::getInstance()->reload();
    game::GameData::destroyInstance();
    // 100 + 60 also shows that "viewAdsInfo 60 0" and the SendInfo without a product added
    // nothing.
    EXPECT_EQ(game::GameData::getInstance()->stars, 160);
}

TEST_F(AppCommandsTest, AnUnknownNativeStopsTheScript) {
    const Outcome outcome = run("java sendInfo x\ndump\n");
    EXPECT_EQ(outcome.code, 2);
    EXPECT_NE(outcome.err.find("the application registers no native callback sendInfo"), std::string::npos)
        << outcome.err;
    // Empty output shows that the script stopped before its dump command.
    EXPECT_EQ(outcome.out, "");
}

}  // namespace
