/*
 * Proves that game::resetProgramState() puts program-wide state back as a new program has it.
 * changeEverything() alters the singletons, overrides, queues and paths, and expectFresh() looks
 * at the same pieces afterwards. The first case runs change, reset and check in one go. The other
 * two split the change and the check between them, so that the reset made by the fixture is what
 * separates them. Whoever adds a new piece of global state should extend both functions.
 */
#include "app/ProgramState.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "data/GameData.h"
#include "engine/audio/AudioEngine.h"
#include "engine/backends/headless/HeadlessAudioEngine.h"
#include "engine/backends/headless/StandInJavaPart.h"
#include "engine/base/Random.h"
#include "engine/base/WallClock.h"
#include "engine/core/Director.h"
#include "engine/core/TaskQueue.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"
#include "engine/platform/AppVersion.h"
#include "engine/platform/Application.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/JavaNatives.h"
#include "engine/platform/Language.h"
#include "engine/platform/MessageBox.h"
#include "engine/scene/TextureCache.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/PixelFixture.h"
#include "tests/support/TempDir.h"
#include "util/Audio.h"
#include "util/LocalizeUtils.h"
#include "util/PlatformBridge.h"
#include "util/SceneRoutes.h"

namespace {

using namespace std::chrono_literals;

// Swallows boxes without passing them to the recorder and never runs Closed, so a presenter that
// survives the reset is noticed by the recorder staying empty.
class NullPresenter : public engine::MessageBoxPresenter {
public:
    void present(const std::string&, const std::string&, Closed) override {}
};

// These live outside the fixture and the reset does not touch them. changeEverything() never
// dispatches "leak" itself, so a count above 0 means the listener outlived the reset.
int listenerCalls = 0;
bool httpCompletionRan = false;
// Static, so the address is still valid to compare with the current bridge in a later case.
engine::StandInJavaPart javaPart{game::kJavaBridgeClass};
testing_support::TempDir dataDir;

// Changes every piece of program-wide state the way a test or a run of the game changes it.
void changeEverything() {
    // The language chosen when nothing overrides it.
    setenv("LC_ALL", "en_US.UTF-8", 1);

    engine::Director* director = engine::Director::getInstance();
    director->runWithScene(engine::Scene::create());
    director->getEventDispatcher()->addCustomEventListener("leak",
                                                           [](engine::EventCustom*) { ++listenerCalls; });
    director->setAnimationInterval(1.0 / 30.0);
    // One step of a second makes the total time differ from 0. It comes before the request and the
    // posted task, so that it does not run them.
    director->mainLoop(1.0);

    // The address has no server behind it, so no real one is needed. No loop step follows in this
    // function, which leaves the work pending for the reset to drop.
    engine::HttpRequest* request = engine::HttpRequest::create();
    request->setUrl("http://127.0.0.1:" + std::to_string(testing_support::LocalHttpServer::unusedPort()) +
                    "/");
    request->setResponseCallback(
        [](engine::HttpClient*, engine::HttpResponse*) { httpCompletionRan = true; });
    engine::HttpClient::getInstance()->send(request);
    engine::HttpClient::getInstance()->setTotalTimeout(1ms);
    engine::TaskQueue::main().post([] {});

    engine::HeadlessAudioEngine::install()->setEffectsVolume(0.25f);
    engine::JavaBridge::setCurrent(&javaPart);
    engine::JavaNatives::registerNative(game::kJavaBridgeClass, "leak", [](const auto&) {});
    // Shown while no presenter is installed, so the recorder holds an entry the reset has to
    // remove. With NullPresenter in place first, it would hold none.
    engine::MessageBox::show("shown", "before");
    engine::MessageBox::setPresenter(std::make_unique<NullPresenter>());
    engine::Application::createView("leak", engine::ContextAttributes());
    engine::setLanguageOverride(engine::Language::Chinese);
    engine::setAppVersionOverride("9.9.9");
    engine::WallClock::setDate(2001, 2, 3);
    engine::Random::shared().seed(99);
    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.setSearchPaths({"res"});
    ASSERT_NE(engine::TextureCache::getInstance().addImage("game_circle_1.png"), nullptr);
    // Must come before the write to UserDefault below, so that "leak" goes to the temporary
    // directory and not to the user's own settings.
    files.setWritablePath(dataDir.str());
    engine::UserDefault::getInstance()->setIntegerForKey("leak", 1);

    // Besides checking the Chinese override and the 0.25 volume, these two lines create the
    // instances, so a stale one would still answer with these values after the reset.
    ASSERT_EQ(game::LocalizeUtils::getInstance()->localizeFile(), "cn.plist");
    ASSERT_EQ(game::Audio::getInstance()->effectsVolume(), 0.25f);
    game::SceneRoutes::setMenuSceneBuilder([] { return engine::Scene::create(); });
    // Redirected last, after the picture and the language file have been looked up.
    files.setResourceRoot(dataDir.str());
    files.addSearchPath("elsewhere");
}

// Checks that every piece changed above is back as a fresh program has it. The settings store and GameData
// are looked at through a fresh writable directory, never the user's own.
void expectFresh() {
    engine::Director* director = engine::Director::getInstance();
    EXPECT_EQ(director->getTotalTime(), 0);
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60.0);
    // Dispatched on purpose: a listener left from before would raise the count now.
    director->getEventDispatcher()->dispatchCustomEvent("leak");
    EXPECT_EQ(listenerCalls, 0);

    EXPECT_EQ(engine::HttpClient::getInstance()->outstandingCount(), 0u);
    EXPECT_EQ(engine::HttpClient::getInstance()->totalTimeout(), 30s);
    EXPECT_EQ(engine::TaskQueue::main().pendingCount(), 0u);
    // Gives a leftover completion its chance to run before the flag is read; without this the flag
    // would be false in any case.
    engine::TaskQueue::main().runPending();
    EXPECT_FALSE(httpCompletionRan);

    EXPECT_EQ(engine::AudioEngine::getInstance(), nullptr);
    EXPECT_NE(&engine::JavaBridge::current(), &javaPart);
    EXPECT_FALSE(engine::JavaNatives::isRegistered(game::kJavaBridgeClass, "leak"));
    EXPECT_TRUE(engine::MessageBox::recorder().shown().empty());
    engine::MessageBox::show("after", "reset");
    // One recorded box shows that no presenter took it. It is cleared again so the check leaves
    // nothing behind.
    EXPECT_EQ(engine::MessageBox::recorder().shown().size(), 1u) << "a presenter was left installed";
    engine::MessageBox::recorder().clear();
    EXPECT_FALSE(engine::Application::hasView());
    EXPECT_EQ(engine::deviceLanguage(), engine::Language::English);
    EXPECT_NE(engine::appVersion(), "9.9.9");
    EXPECT_NE(engine::WallClock::now().year, 2001);
    EXPECT_EQ(engine::Random::shared().getSeed(), engine::Random::kDefaultSeed);
    // Looks only for the added path, so the test does not depend on what the default list
    // contains.
    for (const std::string& path : engine::FileUtils::getInstance().getSearchPaths())
        EXPECT_EQ(path.find("elsewhere"), std::string::npos) << path;
    EXPECT_NE(engine::FileUtils::getInstance().getResourceRoot(), dataDir.str());
    // Has to be read before a writable path is set further down, since the path is empty only
    // until then.
    EXPECT_EQ(engine::UserDefault::getInstance()->getFilePath(), "");
    EXPECT_EQ(engine::TextureCache::getInstance().textureCount(), 0u);

    EXPECT_EQ(game::SceneRoutes::menuScene(), nullptr);
    // The reset leaves no audio engine, as checked above, so one is installed before Audio is
    // asked for its volume. A surviving Audio would say 0.25.
    engine::HeadlessAudioEngine::install();
    EXPECT_EQ(game::Audio::getInstance()->effectsVolume(), 1.0f);
    EXPECT_EQ(game::LocalizeUtils::getInstance()->localizeFile(), "en.plist");
    testing_support::TempDir freshData;
    // In an empty directory the default 0 must come back; a store still held in memory would
    // return 1.
    engine::FileUtils::getInstance().setWritablePath(freshData.str());
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("leak", 0), 0);
    // The checks have themselves installed an audio engine and pointed the writable path at
    // freshData, which ends with this function, so the program is reset once more.
    game::resetProgramState();
}

// The headless fixture, which installs a picture decoder, resets the program before and after every case.
class ProgramStateTest : public testing_support::PixelFixture {};

TEST_F(ProgramStateTest, AResetLeavesNothingOfWhatRanBefore) {
    changeEverything();
    game::resetProgramState();
    expectFresh();
}

// Run as one program, the second case finds nothing of the first.
TEST_F(ProgramStateTest, OneCaseChangesEverything) {
    // No reset here on purpose: the fixture's own must do the work before the next case.
    changeEverything();
}

TEST_F(ProgramStateTest, TheNextFindsAFreshProgram) {
    expectFresh();
}

}  // namespace
