/*
 * Keeps sound and music as "off" flags, so a missing key means on, and the daily prize as the date
 * it was taken. The video allowance is left to the helpers of util/DailyVideos.h.
 */
#include "data/Switches.h"

#include <string>

#include "data/SettingsKeys.h"
#include "engine/storage/UserDefault.h"
#include "util/DailyVideos.h"
#include "util/DateText.h"

namespace game::Switches {

namespace {

engine::UserDefault* settings() {
    return engine::UserDefault::getInstance();
}

}  // namespace

bool bSoundOn() {
    return !settings()->getBoolForKey(kSoundOffKey, false);
}

// Takes the opposite sense of bSoundOn(): true silences.
void saveSoundOff(bool off) {
    settings()->setBoolForKey(kSoundOffKey, off);
}

bool bMusicOn() {
    return !settings()->getBoolForKey(kMusicOffKey, false);
}

void saveMusicOff(bool off) {
    settings()->setBoolForKey(kMusicOffKey, off);
}

bool bSoundAllOn() {
    return bMusicOn() && bSoundOn();
}

bool bPlayForEveryDay() {
    const std::string taken = settings()->getStringForKey(kPlayForEveryDayKey, "");
    // The stored day falls behind getDate() once the date changes, so the prize frees itself
    // without a reset.
    return !taken.empty() && taken >= getDate();
}

void savePlayForVeryDay() {
    settings()->setStringForKey(kPlayForEveryDayKey, getDate());
}

bool bLookAdsForResume() {
    return rewardedVideosLeftToday();
}

void saveLookAdsForResume() {
    countRewardedVideoToday();
}

}  // namespace game::Switches
