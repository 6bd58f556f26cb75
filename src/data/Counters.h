#pragma once

#include "data/PassJournal.h"

namespace game {

// The leaderboard the best score goes to.
constexpr const char* kLeaderboardId = "com.tanglefox.words.paihangbang";

// The player's counters kept in the settings store: the coin balance, the running and the best score, the
// first-play guide count. Every stored value is clamped on the way in and out, so that a damaged or edited
// file cannot bring in a negative value or one that overflows when a reward is added to it.
class Counters {
public:
    // Every stored counter lies between 0 and this.
    static constexpr int kMax = PassJournal::kMaxValue;
    // Coins from outside (a video, a purchase) lie between 0 and this.
    static constexpr int kMaxCoinsPerReward = 100000;

    // The stored balance and scores into memory.
    void load();
    // Every change of the coin balance goes through here; a rise posts "kStarsAddEvent".
    void setStars(int n);
    // Negative scores become 0; also offers the score as the best one.
    void setCurScore(int s);
    // Saves and submits s to the leaderboard when it beats the stored best and is at most 100000.
    void setHistoryScore(int s);
    void saveHighestScore();
    int getHistoryScore() const;
    int getLeadGameTimes() const;
    void saveLeadTime(int n);
    // Outside kMaxCoinsPerReward: one "error!" line and false.
    static bool isRewardInRange(int coins);
    // A rewarded video ended; watched credits coins. Posts "kLookAdsCallBackEvent" with 1 or 0 (0 also for
    // a reward out of range, which credits nothing).
    void viewAdsCallBack(bool watched, int coins);

    int curScore = 0;
    int stars = 0;
};

}  // namespace game
