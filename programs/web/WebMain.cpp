// The game in a browser page. The page (shell.html) calls web_start with the canvas size once the writable
// directory has been read back from the browser's lasting storage; from then on the browser's frame callback
// runs one frame at a time. A hidden tab reaches the game as the application going to the background.
#include <emscripten.h>

#include <algorithm>
#include <memory>
#include <string>

#include "app/AppDelegate.h"
#include "app/ProgramState.h"
#include "engine/audio/AudioEngine.h"
#include "engine/backends/sdl/SdlAudioEngine.h"
#include "engine/backends/sdl/SdlWindow.h"
#include "engine/backends/web/FetchTransport.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/platform/Application.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/Language.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/StorageSync.h"
#include "programs/host/SceneDump.h"
#include "programs/host/StandInTexts.h"
#include "programs/host/driver/DeviceAudio.h"
#include "programs/host/driver/GameCommands.h"
#include "programs/host/driver/Script.h"
#include "programs/host/overlays/PlayerOverlays.h"
#include "programs/web/ArrivingMusic.h"
#include "programs/web/BrowserJavaPart.h"
#include "util/PlatformBridge.h"

namespace {

// Where the page mounts the browser's lasting storage (IndexedDB through emscripten's IDBFS).
constexpr const char* kDataDir = "/data";

// The game with the desktop stand-in of the Java part as its Java bridge, as the player runs it, but for
// sharing and rating, which the browser does.
struct WebGame {
    WebGame() : javaPart(game::kJavaBridgeClass) {
        javaPart.standIn().setTexts(host::standInText);
        engine::JavaBridge::setCurrent(&javaPart);
    }
    ~WebGame() { engine::JavaBridge::setCurrent(nullptr); }

    std::unique_ptr<engine::SdlWindow> window;
    web::BrowserJavaPart javaPart;
    std::unique_ptr<player::PlayerOverlays> overlays;
    std::unique_ptr<game::AppDelegate> app;
    // The installed audio engine (owned by engine::AudioEngine).
    web::ArrivingMusic* music = nullptr;
    double lastFrame = 0;
};

WebGame* running = nullptr;

void stop() {
    emscripten_cancel_main_loop();
    running->overlays.reset();
    game::resetProgramState();
    running->app.reset();
    running->window.reset();
    delete running;
    running = nullptr;
}

void frame(void*) {
    const double now = emscripten_get_now();
    // A tab in the background gets no frames; the game must not jump ahead when it comes back.
    const double dt = std::min((now - running->lastFrame) / 1000.0, 0.1);
    running->lastFrame = now;
    if (!running->window->runFrame(dt)) stop();
}

}  // namespace

extern "C" {

// Starts the game laid out for a screen of width × height pixels (the portrait part of the viewport, in
// device pixels) in the page's canvas, which fills the viewport and follows it; the window letterboxes that
// screen into the canvas as the desktop window does when resized. As the player does: the whole log on the
// console with `verbose` (else warnings and errors), the game scene of the level `levelId` first when not
// empty (the player's --level, for development). The texts in `language` ("en", "zh" or "zh-Hant", as the
// player's --lang): the page chose it from the browser's language and loaded that script's font and tables.
// Nonzero when the first scene runs.
EMSCRIPTEN_KEEPALIVE int web_start(int width, int height, const char* levelId, int verbose,
                                   const char* language) {
    if (running) return 1;
    engine::setLogThreshold(verbose ? engine::LogLevel::Info : engine::LogLevel::Warning);
    engine::setLocaleOverride(engine::localeFromCode(language ? language : ""));
    engine::FileUtils::getInstance().setWritablePath(kDataDir);
    // Every save is copied to the browser's lasting storage at once (the page's webPersist).
    engine::setStorageSyncHook([] { EM_ASM(Module.webPersist()); });
    // The scene dump names the running level as in the headless driver.
    player::CommandTable unused;
    player::addGameCommands(unused);

    running = new WebGame;
    engine::Application::setViewFactory([width, height](const std::string& title,
                                                        const engine::ContextAttributes&) {
        running->window = engine::SdlWindow::open(title, width, height);
        if (!running->window) return false;
        // SDL sized the canvas's backing store from its CSS size times the device pixel ratio.
        engine::Director::getInstance()->setFrameSize(static_cast<float>(width), static_cast<float>(height));
        return true;
    });
    auto music = std::make_unique<web::ArrivingMusic>(player::openDeviceAudioOrHeadless());
    running->music = music.get();
    engine::AudioEngine::setInstance(std::move(music));
    engine::FetchTransport::install();
    running->overlays = std::make_unique<player::PlayerOverlays>();
    running->app = std::make_unique<game::AppDelegate>();
    if (!running->app->applicationDidFinishLaunching() || !running->window) {
        stop();
        return 0;
    }
    // The stand-in announces its first rewarded video, as the Java part does once one has loaded.
    running->javaPart.standIn().start();
    running->overlays->serve(running->javaPart.standIn());
    std::string error;
    if (levelId && *levelId && !player::openLevelScene(levelId, error))
        engine::log(engine::LogLevel::Error, "error! level %s: %s", levelId, error.c_str());
    running->lastFrame = emscripten_get_now();
    // 0 frames per second: the browser's animation-frame callback paces the loop.
    emscripten_set_main_loop_arg(frame, nullptr, 0, 0);
    return 1;
}

// The page's later package (idiom notes, music, picture sets) is in the file system.
EMSCRIPTEN_KEEPALIVE void web_later_arrived() {
    if (running) running->music->packageArrived();
}

// The running scene as the headless driver's dump writes it (JSON), for tests that drive the page. The text
// stays valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* web_scene_dump() {
    static std::string text;
    text = native::SceneDump::shared().dumpRunningScene();
    return text.c_str();
}

// What the mixer plays, as JSON: whether the music runs (playing and not paused) and how many sound effects
// have played to their end. The page adds what reaches the speakers.
EMSCRIPTEN_KEEPALIVE const char* web_audio_state() {
    static std::string text;
    const bool music = engine::AudioEngine::getInstance()->isBackgroundMusicPlaying();
    text = std::string("{\"music\":") + (music ? "true" : "false") +
           ",\"effectsPlayed\":" + std::to_string(engine::SdlAudioEngine::effectsFinished()) + "}";
    return text.c_str();
}

}  // extern "C"

int main() {
    // The page calls web_start; the runtime stays alive after main returns.
    return 0;
}
