/*
 * Returns the engine's program-wide singletons and overrides to their starting values in one run
 * of calls, in which the parts that can produce work are reset before the queue that holds it.
 */
#include "engine/core/EngineState.h"

#include "engine/audio/AudioEngine.h"
#include "engine/base/Random.h"
#include "engine/base/WallClock.h"
#include "engine/core/Director.h"
#include "engine/core/TaskQueue.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/AppVersion.h"
#include "engine/platform/Application.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/JavaNatives.h"
#include "engine/platform/Language.h"
#include "engine/platform/MessageBox.h"
#include "engine/scene/TextureCache.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"

namespace engine {

void resetEngineState() {
    // Scenes first: their nodes' destructors may still send requests, post tasks or play sounds.
    Director::getInstance()->reset();
    HttpClient::getInstance()->reset();
    // Placed after the scene and HTTP resets, so tasks posted during those two steps are dropped
    // too; done earlier, such a task would stay queued for the next main loop step.
    TaskQueue::main().discardPending();
    AudioEngine::end();
    JavaBridge::setCurrent(nullptr);
    JavaNatives::reset();
    MessageBox::setPresenter(nullptr);
    MessageBox::recorder().clear();
    Application::setViewFactory(nullptr);
    Application::resetView();
    setLanguageOverride(std::nullopt);
    setAppVersionOverride("");
    WallClock::clearDate();
    Random::shared().seed(Random::kDefaultSeed);
    FileUtils::getInstance().reset();
    UserDefault::getInstance()->reset();
    TextureCache::getInstance().removeAllTextures();
}

}  // namespace engine
