/*
 * Moves the coin balance, the scores and the guide count between the settings store and memory,
 * clamping them to 0 up to kMax both ways. load() passes the stored values through the ordinary
 * setters, so loading also writes values back and can post the stars event. A new running score
 * flows from setCurScore() to setHistoryScore(), which reads the stored best afresh, and on to
 * saveHighestScore(), which writes curScore; curScore therefore has to be set first.
 */
#include "data/Counters.h"

#include <algorithm>

#include "data/SettingsKeys.h"
#include "engine/base/Fail.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/events/EventCustom.h"
#include "engine/storage/UserDefault.h"
#include "util/CustomEvents.h"
#include "util/PlatformBridge.h"

namespace game {

namespace {

// The highest score the leaderboard accepts; anything above is taken for a fault.
constexpr int kMaxScore = 100000;

engine::UserDefault* settings() {
    return engine::UserDefault::getInstance();
}

int storedCounter(const char* key) {
    return std::clamp(settings()->getIntegerForKey(key, 0), 0, Counters::kMax);
}

void postEvent(const char* name, int value) {
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
        name, engine::userDataFromInt(value));
}

}  // namespace

void Counters::load() {
    setStars(storedCounter(kStarsKey));
    setHistoryScore(storedCounter(kHighestScoreKey));
    setCurScore(storedCounter(kTotalScoreKey));
}

void Counters::setStars(int n) {
    n = std::clamp(n, 0, kMax);
    // Tested before the assignment, while stars still holds the old balance: 120 to 150 posts the
    // event, 150 to 120 does not.
    if (n > stars) postEvent(kStarsAddEvent, 1);
    stars = n;
    settings()->setIntegerForKey(kStarsKey, n);
}

void Counters::setCurScore(int s) {
    // The score and the best score are one change of the settings file.
    engine::UserDefault::Group group;
    s = std::clamp(s, 0, kMax);
    curScore = s;
    settings()->setIntegerForKey(kTotalScoreKey, s);
    setHistoryScore(s);
}

void Counters::setHistoryScore(int s) {
    // An equal score is turned away too, so the stored best that load() passes in is not submitted
    // again.
    if (s <= 0 || getHistoryScore() >= s) {
        engine::log(engine::LogLevel::Info, "%d scroes! 还不是最高份，没有被保存!", s);
        return;
    }
    FAIL_COND_RETURN_VOID(s > kMaxScore, "error!score:%d 出错!", s);
    saveHighestScore();
    PlatformBridge::submitScores(kLeaderboardId, s);
}

void Counters::saveHighestScore() {
    if (curScore > getHistoryScore()) settings()->setIntegerForKey(kHighestScoreKey, curScore);
}

int Counters::getHistoryScore() const {
    return storedCounter(kHighestScoreKey);
}

int Counters::getLeadGameTimes() const {
    return storedCounter(kLeadGameTimesKey);
}

void Counters::saveLeadTime(int n) {
    settings()->setIntegerForKey(kLeadGameTimesKey, std::clamp(n, 0, kMax));
}

bool Counters::isRewardInRange(int coins) {
    if (coins >= 0 && coins <= kMaxCoinsPerReward) return true;
    engine::log(engine::LogLevel::Error,
                "error! a reward of %d coins is refused: it must lie between 0 and %d", coins,
                kMaxCoinsPerReward);
    return false;
}

void Counters::viewAdsCallBack(bool watched, int coins) {
    // Clearing watched sends a refused reward down the same path as an unwatched video, so
    // listeners still get their answer.
    if (watched && !isRewardInRange(coins)) watched = false;
    if (watched) setStars(stars + coins);
    postEvent(kLookAdsCallBackEvent, watched ? 1 : 0);
}

}  // namespace game
