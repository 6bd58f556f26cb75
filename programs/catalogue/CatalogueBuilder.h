#pragma once

#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "IdiomList.h"
#include "engine/base/Variant.h"

namespace catalogue {

// How many levels and path sets one mode gets.
struct ModePlan {
    int mode = 0;
    int levels = 0;
    // Path sets to generate; mode 7 takes none, its board ignores paths.
    int pathSets = 0;
};

struct GenerateOptions {
    uint64_t seed = 1;
    // The six modes in catalogue order: 1001 levels, more in the bigger modes.
    std::vector<ModePlan> plan = {{7, 100, 0},  {8, 150, 6},  {9, 150, 8},
                                  {10, 200, 8}, {11, 200, 8}, {12, 201, 8}};
};

struct ModeFigures {
    int mode = 0;
    int levels = 0;
    int pathSets = 0;
    int idioms = 0;
};

struct CatalogueFigures {
    std::vector<ModeFigures> modes;
    int idiomsUsed = 0;
    int64_t lowestFrequency = 0;
    // The rank of the least common idiom used.
    int deepestRank = 0;
};

// Builds the catalogue document: a root dictionary whose "item" holds one mode record per mode, with the
// mode's path sets and its levels (ids from "0" on in catalogue order, every level unfinished). The path sets
// come from the shared random source seeded with options.seed, so one seed always gives the same catalogue.
// False, with error set, when the plan names an unknown mode or the idioms run out.
bool generateCatalogue(const std::vector<Idiom>& ranked, const std::unordered_set<std::string>& excluded,
                       const GenerateOptions& options, engine::Variant& root, CatalogueFigures& figures,
                       std::string& error);

// Picture names of a mode's entry in the mode strip, bought and not bought.
std::string squareButtonPicture(int mode);
std::string squareButtonDarkPicture(int mode);

}  // namespace catalogue
