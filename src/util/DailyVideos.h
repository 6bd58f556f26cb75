#pragma once

namespace game {

// Rewarded videos started from the pause menu are limited per day; the count of a day is kept in the settings
// store under that day's date ("2024-05-01"). Old days' keys stay behind.
constexpr int kRewardedVideosPerDay = 5;

int rewardedVideosToday();
// Fewer than kRewardedVideosPerDay were started today.
bool rewardedVideosLeftToday();
void countRewardedVideoToday();

}  // namespace game
