#pragma once

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/backends/headless/StandInPresenter.h"
#include "engine/platform/JavaBridge.h"

namespace engine {

// The application's Java part on the desktop, where there is no JVM: it answers the static methods of the
// bridge class "JniTestHelper" (purchases, adverts, leaderboard, sharing, rating) and calls its native
// callbacks through JavaNatives, deterministically, so the player and the tests can run every bridge path.
// Every call is recorded; tests can declare methods missing to take the callers' "missing" paths.
class StandInJavaPart : public JavaBridge {
public:
    struct Call {
        std::string className;
        std::string method;
        std::string signature;
        std::vector<JavaArg> args;
    };

    // className: the bridge class's full JNI name; the stand-in answers only for it.
    explicit StandInJavaPart(std::string className);

    bool hasStaticMethod(const std::string& className, const std::string& method,
                         const std::string& signature) override;
    JavaValue callStatic(const std::string& className, const std::string& method,
                         const std::string& signature, const std::vector<JavaArg>& args) override;

    // Calls the native rewardAdsLoadedCallback("1"), as the Java part does once its first video has loaded.
    // Only the first call after construction does anything.
    void start();

    const std::string& className() const { return className_; }
    // The latest calls, oldest first: at most kMaxRecordedCalls, so a long run (a player left open, a
    // thousand levels autoplayed) keeps a bounded record; past it the older half is dropped.
    static constexpr size_t kMaxRecordedCalls = 1024;
    const std::vector<Call>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }

    // The texts of the Java part's own screens belong to the game: the host passes a lookup into the game's
    // string tables, asked each time a screen opens. The keys: "Leaderboard", "No scores yet", "Share",
    // "Rate this game" and "Rating page". Without a lookup the key itself is shown.
    using TextLookup = std::function<std::string(const std::string& key)>;
    void setTexts(TextLookup lookup) { texts_ = std::move(lookup); }

    // A missing method is not found by lookups and answers missing when called anyway.
    void setMissing(const std::string& method, bool missing = true);
    // Not owned; null restores the built-in ImmediatePresenter.
    void setPresenter(StandInPresenter* presenter) { presenter_ = presenter; }
    // Coins that a watched rewarded video pays (passed to viewAdsInfo); 60 by default, what the game's
    // video offer names.
    void setRewardCoins(int coins) { rewardCoins_ = coins; }
    // What bRewordAdsReady answers; true by default.
    void setAdsReady(bool ready) { adsReady_ = ready; }
    // The local leaderboard file; by default "leaderboard.txt" in the writable directory.
    void setLeaderboardPath(std::string path) { leaderboardPath_ = std::move(path); }
    std::string leaderboardPath() const;
    // The scores submitted to board, best first.
    std::vector<int> leaderboard(const std::string& board) const;

private:
    struct Method;
    // The bridge class's method of that name, with its signature and answer; null for none.
    static const Method* findMethod(const std::string& name);
    JavaValue payInfo(const std::vector<JavaArg>& args);
    JavaValue rate(const std::vector<JavaArg>& args);
    JavaValue submitScores(const std::vector<JavaArg>& args);
    JavaValue showLeaderBoard(const std::vector<JavaArg>& args);
    JavaValue share(const std::vector<JavaArg>& args);
    JavaValue showInterstitialAds(const std::vector<JavaArg>& args);
    JavaValue rewardedAdsReady(const std::vector<JavaArg>& args);
    JavaValue showRewardedVideo(const std::vector<JavaArg>& args);
    std::string text(const char* key) const;
    StandInPresenter& presenter();
    void appendScore(const std::string& board, int score);
    std::string leaderboardText(const std::string& board) const;

    std::string className_;
    TextLookup texts_;
    std::vector<Call> calls_;
    std::set<std::string> missing_;
    StandInPresenter* presenter_ = nullptr;
    ImmediatePresenter immediate_;
    int rewardCoins_ = 60;
    bool adsReady_ = true;
    bool started_ = false;
    std::string leaderboardPath_;
};

}  // namespace engine
