#pragma once

#include <string>
#include <unordered_set>
#include <vector>

#include "IdiomList.h"

namespace catalogue {

// The idioms of one level.
using LevelIdioms = std::vector<const Idiom*>;

// Fills levelCounts[m] levels of idiomsPerLevel[m] idioms each, mode after mode, greedily from the top of the
// ranked list: each idiom is the most common one not used yet anywhere in the catalogue, not excluded,
// without a repeated character and sharing no character with the idioms already in its level. So the first
// modes get the most common idioms, and no board can hold one character twice. False, with error set, when
// the list runs out.
bool fillLevels(const std::vector<Idiom>& ranked, const std::unordered_set<std::string>& excluded,
                const std::vector<int>& levelCounts, const std::vector<int>& idiomsPerLevel,
                std::vector<std::vector<LevelIdioms>>& levels, std::string& error);

}  // namespace catalogue
