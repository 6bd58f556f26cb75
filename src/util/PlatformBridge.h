#pragma once

#include <string>

namespace game {

// The bridge class of the application's Java part, as JNI names it.
constexpr const char* kJavaBridgeClass = "com/tanglefox/words/JniTestHelper";
// Its native callbacks.
constexpr const char* kNativeSendInfo = "SendInfo";
constexpr const char* kNativeViewAdsInfo = "viewAdsInfo";
constexpr const char* kNativeRewardAdsLoaded = "rewardAdsLoadedCallback";

// Calls into the Java part (purchases, adverts, leaderboard, sharing, rating) through the engine's current
// Java bridge. When the Java part lacks a method, each call takes its own fallback: a message box, "111" or
// false. Main thread only.
class PlatformBridge {
public:
    PlatformBridge() = delete;

    // 0 when the device language is Chinese, else 1; passed along with purchases and shares.
    static int languageFlag();

    // Starts a purchase; the coins arrive later through the native SendInfo.
    static void payForProductId(const std::string& id, const std::string& price, const std::string& title);
    // Stores true under ratedKey(), then opens the rating; the Java part's answer, or "111" when it cannot.
    static std::string rateAndroid();
    static void submitScores(const std::string& board, int score);
    static bool showLeaderBoard(const std::string& board);
    static void share(const std::string& a, const std::string& b, const std::string& c, const std::string& d);
    static bool showInterstitialAds();
    // True when a rewarded video can be shown; asks the Java part only while videos are left for today.
    static bool bRewordAdsReady();
    // Starts a rewarded video; the outcome arrives later through the native viewAdsInfo.
    static bool showReWardedVideo();
};

}  // namespace game
