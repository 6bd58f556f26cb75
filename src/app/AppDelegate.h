#pragma once

#include <functional>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/platform/Application.h"

namespace engine {
class Node;
}

namespace game {

// The game's application object: start-up, background and foreground, and the services the screens reach
// through it (delayed calls, the design resolution, the rated key, the version-check texts and the calls into
// the Java part). It also registers the Java part's native callbacks for as long as it lives.
class AppDelegate : public engine::Application {
public:
    static constexpr float kDesignWidth = 640;
    static constexpr float kDesignHeight = 1136;
    static constexpr double kFrameInterval = 1.0 / 60.0;
    // Appended in this order after the engine's default resource paths.
    static constexpr const char* kSearchPaths[] = {"res", "common", "buy", "music", "words"};
    static constexpr const char* kWindowTitle = "Idiom Words";

    AppDelegate();
    // Shuts the audio engine down and unregisters the native callbacks.
    ~AppDelegate() override;

    // The living application object, or null.
    static AppDelegate* getInstance();

    // View, frame rate and design resolution, audio preload, search paths, catalogues, string table, music
    // (paused unless both music and sound are on), then the menu scene.
    bool applicationDidFinishLaunching() override;
    // Where the screens below the menus lead: the main menu and a mode's level list.
    static void registerSceneRoutes();
    // Stops the frame loop and pauses music and effects.
    void applicationDidEnterBackground() override;
    // Restarts the frame loop; music and effects resume or stay paused as their switches say.
    void applicationWillEnterForeground() override;
    // The program is closing: the passes still only in the journal go into the saved files.
    void applicationWillTerminate();

    // game::delayCallFunc (util/DelayedCall.h): callback once on node's action timeline, after `delay`
    // seconds when delay > 0, else in the node's next action step.
    void delayCallFunc(float delay, engine::Node* node, std::function<void()> callback);
    engine::Size getDesinResolution() const { return {kDesignWidth, kDesignHeight}; }
    // The settings key of the rated-or-accepted flag for this build (util's ratedKey).
    std::string ratedKey() const;
    // The settings store holds a non-empty text under ratedKey().
    bool isAllowExpand() const;
    // The version check's status texts.
    static std::string msgByValue(int status);

    // Calls into the Java part (util's PlatformBridge).
    void payForProductId(const std::string& id, const std::string& price, const std::string& title);
    std::string rateAndroid();
    void submitScores(const std::string& board, int score);
    bool showLeaderBoard(const std::string& board);
    void share(const std::string& a, const std::string& b, const std::string& c, const std::string& d);
    bool showInterstitialAds();
    bool bRewordAdsReady();
    bool showReWardedVideo();
    // A rewarded video is ready: posts "kRewardedVideAdsEvent" with 1.
    void rewardedVideoLoadedCallBack();
};

}  // namespace game
