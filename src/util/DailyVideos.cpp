#include "util/DailyVideos.h"

#include <algorithm>

#include "engine/storage/UserDefault.h"
#include "util/DateText.h"

namespace game {

int rewardedVideosToday() {
    // Past the day's limit every count means the same; the bound keeps a damaged count from overflowing.
    return std::clamp(engine::UserDefault::getInstance()->getIntegerForKey(getDate(), 0), 0,
                      kRewardedVideosPerDay);
}

bool rewardedVideosLeftToday() {
    return rewardedVideosToday() < kRewardedVideosPerDay;
}

void countRewardedVideoToday() {
    const std::string today = getDate();
    auto* settings = engine::UserDefault::getInstance();
    settings->setIntegerForKey(today, rewardedVideosToday() + 1);
}

}  // namespace game
