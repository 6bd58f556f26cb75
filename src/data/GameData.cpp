// GameData's singleton, its persisted switches and counters, and the shop list.
#include "data/GameData.h"

#include <algorithm>
#include <memory>

#include "data/SettingsKeys.h"
#include "data/ShopKeys.h"
#include "engine/base/Fail.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/events/EventCustom.h"
#include "engine/storage/UserDefault.h"
#include "util/CustomEvents.h"
#include "util/DailyVideos.h"
#include "util/DateText.h"
#include "util/Identifiers.h"
#include "util/PlatformBridge.h"

namespace game {

namespace {

// The highest score the leaderboard accepts; anything above is taken for a fault.
constexpr int kMaxScore = 100000;

std::unique_ptr<GameData>& instance() {
    static std::unique_ptr<GameData> data;
    return data;
}

engine::UserDefault* settings() {
    return engine::UserDefault::getInstance();
}

// A stored counter as the game may use it: a damaged or edited file cannot bring in a negative value or
// one that overflows when something is added to it.
int storedCounter(const char* key) {
    return std::clamp(settings()->getIntegerForKey(key, 0), 0, GameData::kMaxCounter);
}

void postEvent(const char* name, int value) {
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
        name, engine::userDataFromInt(value));
}

}  // namespace

GameData* GameData::getInstance() {
    if (!instance()) {
        instance().reset(new GameData());
        instance()->init();
    }
    return instance().get();
}

void GameData::destroyInstance() {
    instance().reset();
}

// ---- Settings and counters

void GameData::init() {
    setStars(storedCounter(kStarsKey));
    setHistoryScore(storedCounter(kHighestScoreKey));
    setCurScore(storedCounter(kTotalScoreKey));
}

void GameData::setStars(int n) {
    n = std::clamp(n, 0, kMaxCounter);
    if (n > stars) postEvent(kStarsAddEvent, 1);
    stars = n;
    settings()->setIntegerForKey(kStarsKey, n);
}

void GameData::setCurScore(int s) {
    // The score and the best score are one change of the settings file.
    engine::UserDefault::Group group;
    s = std::clamp(s, 0, kMaxCounter);
    curScore = s;
    settings()->setIntegerForKey(kTotalScoreKey, s);
    setHistoryScore(s);
}

void GameData::setHistoryScore(int s) {
    if (s <= 0 || getHistoryScore() >= s) {
        engine::log(engine::LogLevel::Info, "%d scroes! 还不是最高份，没有被保存!", s);
        return;
    }
    FAIL_COND_RETURN_VOID(s > kMaxScore, "error!score:%d 出错!", s);
    saveHighestScore();
    PlatformBridge::submitScores(kLeaderboardId, s);
}

void GameData::saveHighestScore() {
    if (curScore > getHistoryScore()) settings()->setIntegerForKey(kHighestScoreKey, curScore);
}

int GameData::getHistoryScore() {
    return storedCounter(kHighestScoreKey);
}

int GameData::getLeadGameTimes() {
    return storedCounter(kLeadGameTimesKey);
}

void GameData::saveLeadTime(int n) {
    settings()->setIntegerForKey(kLeadGameTimesKey, std::clamp(n, 0, kMaxCounter));
}

bool GameData::bSoundOn() {
    return !settings()->getBoolForKey(kSoundOffKey, false);
}

void GameData::saveSoundOff(bool off) {
    settings()->setBoolForKey(kSoundOffKey, off);
}

bool GameData::bMusicOn() {
    return !settings()->getBoolForKey(kMusicOffKey, false);
}

void GameData::saveMusicOff(bool off) {
    settings()->setBoolForKey(kMusicOffKey, off);
}

bool GameData::bSoundAllOn() {
    return bMusicOn() && bSoundOn();
}

bool GameData::bPlayForEveryDay() {
    const std::string taken = settings()->getStringForKey(kPlayForEveryDayKey, "");
    return !taken.empty() && taken >= getDate();
}

void GameData::savePlayForVeryDay() {
    settings()->setStringForKey(kPlayForEveryDayKey, getDate());
}

void GameData::takeDailyPrize(int coins) {
    // The day's flag and its coins are one write: a kill keeps both or neither.
    engine::UserDefault::Group group;
    savePlayForVeryDay();
    setStars(stars + coins);
}

bool GameData::bLookAdsForResume() {
    return rewardedVideosLeftToday();
}

void GameData::saveLookAdsForResume() {
    countRewardedVideoToday();
}

bool GameData::isRewardInRange(int coins) {
    if (coins >= 0 && coins <= kMaxCoinsPerReward) return true;
    engine::log(engine::LogLevel::Error,
                "error! a reward of %d coins is refused: it must lie between 0 and %d", coins,
                kMaxCoinsPerReward);
    return false;
}

void GameData::viewAdsCallBack(bool watched, int coins) {
    if (watched && !isRewardInRange(coins)) watched = false;
    if (watched) setStars(stars + coins);
    postEvent(kLookAdsCallBackEvent, watched ? 1 : 0);
}

// ---- Shop list

engine::VariantMap GameData::mapByIndentifier(const std::string& identifier) {
    for (const engine::Variant& entry : buyList_) {
        const engine::VariantMap& pack = entry.asMap();
        const std::string id = pack.get(PackKey::kId).asString();
        if (id.empty()) continue;
        if (id == identifier || kBundleId + id == identifier) return pack;
    }
    engine::log(engine::LogLevel::Error, "error! 没有找到identifier:%s对应的map!", identifier.c_str());
    return {};
}

int GameData::coinsByIdentifier(std::string& identifier) {
    return mapByIndentifier(identifier).get(PackKey::kCoins).asInt();
}

}  // namespace game
