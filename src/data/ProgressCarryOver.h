#pragma once

#include <string>
#include <vector>

#include "engine/base/Variant.h"

namespace game {

// What carrying the player's progress from an old catalogue into a new one kept and dropped.
struct CarriedProgress {
    int finished = 0;                     // finished levels whose id the new catalogue has
    int bought = 0;                       // bought modes
    std::vector<std::string> droppedIds;  // finished levels the new catalogue no longer has
};

// Marks finished ("bFinished" "1") each level of modes whose id is finished in oldModes, and bought ("bBuy"
// "1") each mode whose place in the list was bought in oldModes (modes are kept in GameMode order). Both
// lists may hold mode dictionaries or bare level arrays.
CarriedProgress carryOverProgress(const engine::VariantVector& oldModes, engine::VariantVector& modes);

}  // namespace game
