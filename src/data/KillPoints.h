#pragma once

#include <array>

namespace game {

// The places where the kill tests of saved data stop the game (engine::killPoint): a pass on disk in the
// journal, and the two files of a fold each written.
namespace KillPoints {
inline constexpr const char* kPassJournaled = "pass-journaled";
inline constexpr const char* kFoldCatalogueSaved = "fold-catalogue-saved";
inline constexpr const char* kFoldSettingsSaved = "fold-settings-saved";
inline constexpr std::array<const char*, 3> kAll{kPassJournaled, kFoldCatalogueSaved, kFoldSettingsSaved};
}  // namespace KillPoints

}  // namespace game
