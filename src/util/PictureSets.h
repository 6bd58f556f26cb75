#pragma once

#include <string>

namespace game {

// The picture sets of the mode strip, one per mode record in catalogue order: the prefix put before a board
// picture's name ("game_circle_1.png" → "flower_game_circle_1.png"). The first set is the plain discs.
// The catalogue's records carry no picture directory ("dir" is empty), so the sets are named here.
namespace picture_sets {

constexpr const char* kPrefixes[] = {"", "square_", "flower_", "hexagon_", "star_", "heart_"};
constexpr int kCount = sizeof(kPrefixes) / sizeof(kPrefixes[0]);

// The prefix of the set at a mode record's index; "" outside the sets.
inline std::string prefixAt(int index) {
    return index >= 0 && index < kCount ? kPrefixes[index] : "";
}

}  // namespace picture_sets

}  // namespace game
