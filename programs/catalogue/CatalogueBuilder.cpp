/*
 * Turns a ranked idiom list and a plan of modes into the catalogue's property tree. A first pass
 * resolves each planned mode to its grid, after which the levels of all modes are filled in one
 * call; a second pass makes the path sets and records mode by mode and adds up the figures.
 * Whatever can return false happens before the second pass, so a failed call leaves root and
 * figures as the caller passed them.
 */
#include "CatalogueBuilder.h"

#include <algorithm>
#include <limits>

#include "Grid.h"
#include "LevelFill.h"
#include "PathSet.h"
#include "data/CatalogueKeys.h"
#include "engine/base/Random.h"

namespace catalogue {

namespace {

std::string joinedIdioms(const LevelIdioms& idioms) {
    std::string words;
    for (const Idiom* idiom : idioms) {
        if (!words.empty()) words += ",";
        words += idiom->text;
    }
    return words;
}

}  // namespace

std::string squareButtonPicture(int mode) {
    return "mode_" + std::to_string(mode) + ".png";
}

std::string squareButtonDarkPicture(int mode) {
    return "mode_" + std::to_string(mode) + "_dark.png";
}

bool generateCatalogue(const std::vector<Idiom>& ranked, const std::unordered_set<std::string>& excluded,
                       const GenerateOptions& options, engine::Variant& root, CatalogueFigures& figures,
                       std::string& error) {
    // These vectors run parallel to options.plan: entry m of each belongs to plan entry m, and the
    // second loop relies on that. Skipping a plan entry here would shift every later mode.
    std::vector<const Grid*> grids;
    std::vector<int> levelCounts, idiomsPerLevel;
    for (const ModePlan& plan : options.plan) {
        const Grid* grid = gridForMode(plan.mode);
        if (grid == nullptr) {
            error = "unknown mode " + std::to_string(plan.mode);
            return false;
        }
        grids.push_back(grid);
        levelCounts.push_back(plan.levels);
        idiomsPerLevel.push_back(grid->idiomsPerBoard());
    }
    std::vector<std::vector<LevelIdioms>> levels;
    if (!fillLevels(ranked, excluded, levelCounts, idiomsPerLevel, levels, error)) return false;

    engine::Random& random = engine::Random::shared();
    // Seeded once, not per mode: each mode draws where the one before it stopped, so changing one
    // mode's path sets can change those of later modes too.
    random.seed(options.seed);
    figures = {};
    // Starts at the largest value so that the first idiom's frequency replaces it; the check after
    // the loop turns it into 0 when no idiom was used.
    figures.lowestFrequency = std::numeric_limits<int64_t>::max();
    engine::VariantVector modes;
    // Runs on across modes: with the default plan the first mode's 100 levels get "0" to "99" and
    // the second mode starts at "100".
    int nextId = 0;
    for (size_t m = 0; m < grids.size(); ++m) {
        const Grid& grid = *grids[m];
        const std::vector<PathSet> sets = generatePathSets(grid, options.plan[m].pathSets, random);
        // Counts the path sets that were made, which need not be taken from the plan's request.
        ModeFigures modeFigures{grid.mode, levelCounts[m], static_cast<int>(sets.size()), 0};

        engine::VariantVector levelRecords;
        for (const LevelIdioms& idioms : levels[m]) {
            levelRecords.emplace_back(engine::VariantMap{
                {game::LevelKey::kId, std::to_string(nextId++)},
                {game::LevelKey::kWords, joinedIdioms(idioms)},
                {game::LevelKey::kFinished, "0"},
                {game::LevelKey::kTryTimes, 0},
            });
            modeFigures.idioms += static_cast<int>(idioms.size());
            for (const Idiom* idiom : idioms) {
                figures.lowestFrequency = std::min(figures.lowestFrequency, idiom->frequency);
                figures.deepestRank = std::max(figures.deepestRank, idiom->rank);
            }
        }
        // The picture directory prefix stays empty: every mode shows the pictures of the resource root.
        modes.emplace_back(engine::VariantMap{
            {game::ModeKey::kLevels, std::move(levelRecords)},
            {game::ModeKey::kPaths, formatPathSets(sets)},
            {game::ModeKey::kBuy, "0"},
            {game::ModeKey::kDir, ""},
            {game::ModeKey::kSquareButton, squareButtonPicture(grid.mode)},
            {game::ModeKey::kSquareButtonDark, squareButtonDarkPicture(grid.mode)},
        });
        figures.idiomsUsed += modeFigures.idioms;
        figures.modes.push_back(modeFigures);
    }
    if (figures.idiomsUsed == 0) figures.lowestFrequency = 0;
    root = engine::VariantMap{{game::CatalogueKey::kItems, std::move(modes)}};
    return true;
}

}  // namespace catalogue
