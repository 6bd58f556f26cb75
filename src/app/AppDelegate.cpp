/*
 * Carries the program from launch to close: it prepares the engine and the game's singletons, runs
 * the first scene, and reacts when the program leaves or returns to the foreground. Start-up is
 * order-bound, since sounds need the search paths, the music switches need the loaded data, and
 * the menu needs the string table. Its lasting state lives in the GameData, Audio and Director
 * singletons rather than here. The remaining methods are thin forwards that give screens one
 * object to call.
 */
#include "app/AppDelegate.h"

#include "app/MenuScene.h"
#include "app/NativeCallbacks.h"
#include "data/GameData.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/events/EventCustom.h"
#include "engine/platform/JavaNatives.h"
#include "engine/storage/FileUtils.h"
#include "menus/LevelsLayer.h"
#include "store/VersionCheck.h"
#include "util/Audio.h"
#include "util/CustomEvents.h"
#include "util/DelayedCall.h"
#include "util/LocalizeUtils.h"
#include "util/PlatformBridge.h"
#include "util/RatedKey.h"
#include "util/SceneRoutes.h"

namespace game {

AppDelegate::AppDelegate() {
    // Registering in the constructor puts the handlers in place before
    // applicationDidFinishLaunching runs the waiting Java calls at its end.
    registerNativeCallbacks();
}

AppDelegate::~AppDelegate() {
    // The handlers go first, so no Java call is dispatched to them while the audio engine shuts
    // down.
    unregisterNativeCallbacks();
    engine::AudioEngine::end();
}

AppDelegate* AppDelegate::getInstance() {
    // The dynamic_cast also gives null when the running application is of another type, so callers
    // have to check the result.
    return dynamic_cast<AppDelegate*>(engine::Application::getInstance());
}

bool AppDelegate::applicationDidFinishLaunching() {
    engine::Director* director = engine::Director::getInstance();
    // A view that already exists is kept; the title and context attributes apply just to one
    // created here.
    if (!hasView()) createView(kWindowTitle, engine::ContextAttributes{8, 8, 8, 8, 24, 8});

    director->setAnimationInterval(kFrameInterval);
    director->setDesignResolutionSize(kDesignWidth, kDesignHeight, engine::ResolutionPolicy::FixedWidth);

    engine::FileUtils& files = engine::FileUtils::getInstance();
    for (const char* path : kSearchPaths)
        files.addSearchPath(path);
    for (const std::string& path : files.getSearchPaths())
        engine::log(engine::LogLevel::Info, "search path: %s", path.c_str());

    // The sounds lie in the search paths ("music"): preloaded before them, none would be found.
    Audio* audio = Audio::getInstance();
    audio->prepare();

    GameData* data = GameData::getInstance();
    // Has to precede the music block below, which reads its switches from this data.
    data->preLoadLocalData();

    // Loads the string table of the device language before any screen asks for a text.
    localizeFileImage("abc.png");

    audio->playBGM(Audio::kBackgroundMusic, true);
    // The track is started first and then paused, so a later resume has something to continue.
    // With music on and effects off it is paused here too, but MenuScene::init below resumes it if
    // it finds nothing playing.
    if (!data->bSoundAllOn()) {
        if (!data->bSoundOn()) audio->pauseEffect();
        audio->pauseBackgroundMusic();
    }

    registerSceneRoutes();
    director->runWithScene(MenuScene::create());
    // Coins the Java part sent while the game was starting are credited now.
    engine::JavaNatives::runWaitingCalls();
    return true;
}

void AppDelegate::registerSceneRoutes() {
    // Leaving the game screen for a menu is a quiet moment: the passes of the session go into the saved
    // files.
    SceneRoutes::setMenuSceneBuilder([] {
        // Folding comes before the scene is built, so the passes are stored by the time the menu
        // is created.
        GameData::getInstance()->foldPasses();
        return static_cast<engine::Scene*>(MenuScene::create());
    });
    SceneRoutes::setLevelListSceneBuilder([](GameMode mode) {
        GameData::getInstance()->foldPasses();
        return LevelsLayer::scene(mode);
    });
}

void AppDelegate::applicationDidEnterBackground() {
    // The process may be ended in the background without another word.
    GameData::getInstance()->foldPasses();
    engine::Director::getInstance()->stopAnimation();
    Audio::getInstance()->pauseBackgroundMusic();
    Audio::getInstance()->pauseEffect();
}

void AppDelegate::applicationWillEnterForeground() {
    engine::Director::getInstance()->startAnimation();
    GameData* data = GameData::getInstance();
    Audio* audio = Audio::getInstance();
    // Each switch is judged alone here, unlike at start-up, where effects being off also pauses
    // the music.
    if (data->bMusicOn())
        audio->resumeBackgroundMusic();
    else
        audio->pauseBackgroundMusic();
    if (data->bSoundOn())
        audio->resumeEffect();
    else
        audio->pauseEffect();
}

void AppDelegate::applicationWillTerminate() {
    GameData::getInstance()->foldPasses();
}

void AppDelegate::delayCallFunc(float delay, engine::Node* node, std::function<void()> callback) {
    // The game:: qualifier is required: the member hides the free function of the same name, so an
    // unqualified call would recurse without end. ratedKey and isAllowExpand below need it for the
    // same reason.
    game::delayCallFunc(delay, node, std::move(callback));
}

std::string AppDelegate::ratedKey() const {
    return game::ratedKey();
}

bool AppDelegate::isAllowExpand() const {
    return game::isAllowExpand();
}

std::string AppDelegate::msgByValue(int status) {
    return VersionCheck::msgByValue(status);
}

void AppDelegate::payForProductId(const std::string& id, const std::string& price, const std::string& title) {
    PlatformBridge::payForProductId(id, price, title);
}

std::string AppDelegate::rateAndroid() {
    return PlatformBridge::rateAndroid();
}

void AppDelegate::submitScores(const std::string& board, int score) {
    PlatformBridge::submitScores(board, score);
}

bool AppDelegate::showLeaderBoard(const std::string& board) {
    return PlatformBridge::showLeaderBoard(board);
}

void AppDelegate::share(const std::string& a, const std::string& b, const std::string& c,
                        const std::string& d) {
    PlatformBridge::share(a, b, c, d);
}

bool AppDelegate::showInterstitialAds() {
    return PlatformBridge::showInterstitialAds();
}

bool AppDelegate::bRewordAdsReady() {
    return PlatformBridge::bRewordAdsReady();
}

bool AppDelegate::showReWardedVideo() {
    return PlatformBridge::showReWardedVideo();
}

void AppDelegate::rewardedVideoLoadedCallBack() {
    // Reached from rewardAdsLoadedCallback; the 1 travels as the event's user data.
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(kRewardedVideAdsEvent,
                                                                               engine::userDataFromInt(1));
}

}  // namespace game
