#pragma once

namespace game {

// The player's switches and daily flags, read from and written to the settings store at each call (nothing is
// kept in memory). Days compare as "%04d-%02d-%02d" text, which orders them by date.
namespace Switches {
bool bSoundOn();
void saveSoundOff(bool off);
bool bMusicOn();
void saveMusicOff(bool off);
bool bSoundAllOn();
// The daily prize was already taken today (or on a later date, when the clock was set back).
bool bPlayForEveryDay();
void savePlayForVeryDay();
// Fewer than five rewarded videos were started today.
bool bLookAdsForResume();
void saveLookAdsForResume();
}  // namespace Switches

}  // namespace game
