/*
 * Counts videos under the current date as the key, so a new day finds no entry and starts from 0
 * without a reset.
 */
#include "util/DailyVideos.h"

#include "engine/storage/UserDefault.h"
#include "util/DateText.h"

namespace game {

int rewardedVideosToday() {
    return engine::UserDefault::getInstance()->getIntegerForKey(getDate(0), 0);
}

bool rewardedVideosLeftToday() {
    return rewardedVideosToday() < kRewardedVideosPerDay;
}

void countRewardedVideoToday() {
    // The date is taken once, so the read and the write use the same key even around midnight.
    const std::string today = getDate(0);
    auto* settings = engine::UserDefault::getInstance();
    settings->setIntegerForKey(today, settings->getIntegerForKey(today, 0) + 1);
}

}  // namespace game
