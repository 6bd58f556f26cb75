#pragma once

namespace game {

// The settings-store keys of GameData's switches and counters. Keys made at run time live with their makers:
// the rated flag (util/RatedKey.h), the day counts of rewarded videos (util/DailyVideos.h) and the
// catalogue's version stamp, which is the catalogue's file name (kWordsItemsFile).
constexpr const char* kStarsKey = "stars";
constexpr const char* kTotalScoreKey = "totalScore";
constexpr const char* kHighestScoreKey = "highestScore";
constexpr const char* kLeadGameTimesKey = "kLeadGameTimesKey";
constexpr const char* kSoundOffKey = "kSoundOffKey";
constexpr const char* kMusicOffKey = "kMusicOffKey";
constexpr const char* kPlayForEveryDayKey = "kPlayForEveryDayKey";
// The seq of the last journaled pass (data/PassJournal.h) whose points and guide count the stored values
// include.
constexpr const char* kPassesFoldedKey = "kPassesFoldedKey";
// The same seq once more, so that one damaged value cannot make the journal's passes count twice.
constexpr const char* kPassesFoldedCheckKey = "kPassesFoldedCheckKey";

}  // namespace game
