/*
 * Runs one game inside a host process that drives it call by call. start installs the engine's
 * platform services and launches the application, step advances it by a frame, and quit takes the
 * running game down. app_ doubles as the running flag: while it is null, step reports false,
 * touches and background changes are ignored, and dump gives an empty string.
 */
#include "programs/native/HeadlessHost.h"

#include "engine/audio/AudioEngine.h"
#include "engine/backends/curl/CurlTransport.h"
#include "engine/backends/headless/HeadlessAudioEngine.h"
#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/base/Fail.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/platform/Application.h"
#include "engine/platform/Language.h"
#include "engine/platform/MessageBox.h"
#include "engine/storage/FileUtils.h"
#include "programs/host/SceneDump.h"
#include "programs/native/JavaMessageBox.h"
#include "programs/native/PlatformMedia.h"

namespace native {

// After an earlier quit app_ is null, so this one does nothing.
HeadlessHost::~HeadlessHost() {
    quit();
}

bool HeadlessHost::start(const std::string& dataDir, const std::string& language, int width, int height) {
    FAIL_COND_RETURN(app_, false, "error! host: the game runs already");
    // A path with a NUL would reach the system cut short, and the game would save somewhere else.
    FAIL_COND_RETURN(dataDir.find('\0') != std::string::npos, false,
                     "error! host: the data directory path holds a NUL character; refused");
    if (!language.empty()) {
        const std::optional<engine::Locale> chosen = engine::localeFromCode(language);
        FAIL_COND_RETURN(!chosen, false, "error! host: the language is zh, zh-Hant or en, not \"%s\"",
                         language.c_str());
        engine::setLocaleOverride(chosen);
    }
    if (!dataDir.empty()) engine::FileUtils::getInstance().setWritablePath(dataDir);
    if (!installPlatformMedia() || !engine::HeadlessBackend::init(width, height)) return false;
    // Audio, network and message boxes are put in place before the application launches, so its
    // first calls already reach them.
    engine::HeadlessAudioEngine::install();
    engine::CurlTransport::install();
    engine::MessageBox::setPresenter(std::make_unique<JavaMessageBox>());
    app_ = std::make_unique<game::AppDelegate>();
    if (app_->applicationDidFinishLaunching()) return true;
    // app_ is set by now, so quit does its full teardown instead of returning early.
    quit();
    return false;
}

bool HeadlessHost::step() {
    engine::Director* director = engine::Director::getInstance();
    if (!app_ || director->isEnded()) return false;
    // Each step passes the director's own frame interval, not measured time, so game time follows
    // the number of steps and not how fast the host calls.
    director->mainLoop(director->getAnimationInterval());
    return true;
}

void HeadlessHost::touch(engine::TouchPhase phase, int finger, float x, float y) {
    if (app_) engine::Director::getInstance()->injectWindowTouch(phase, finger, {x, y});
}

void HeadlessHost::enterBackground() {
    if (app_) app_->applicationDidEnterBackground();
}

void HeadlessHost::enterForeground() {
    if (app_) app_->applicationWillEnterForeground();
}

void HeadlessHost::quit() {
    if (!app_) return;
    // The director is reset while the application object still exists, as what it tears down may
    // still use it.
    engine::Director::getInstance()->reset();
    app_.reset();
    engine::AudioEngine::end();
    engine::MessageBox::setPresenter(nullptr);
    engine::Application::resetView();
    engine::setLanguageOverride(std::nullopt);
}

std::string HeadlessHost::dump() {
    return app_ ? SceneDump::shared().dumpRunningScene() : std::string();
}

}  // namespace native
