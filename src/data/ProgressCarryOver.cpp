/*
 * Collects the ids of finished levels from the old list, then marks the levels with those ids in
 * the new list, changing it in place. Levels are matched by id wherever they sit, modes by index.
 * Marks are only ever added, so what the new list already has as finished or bought stays so.
 */
#include "data/ProgressCarryOver.h"

#include <unordered_set>

#include "data/CatalogueKeys.h"

namespace game {

using engine::Variant;
using engine::VariantVector;

namespace {

// The levels of a mode entry: its "levels" for a dictionary, itself for an array, else null.
template <typename ModeEntry>
auto* levelsOf(ModeEntry& mode) {
    // find gives null for a missing key, and an entry of any other kind fails the array test, so
    // both end as null. The template serves the const old list and the writable new one.
    auto* levels = mode.isMap() ? mode.asMap().find(ModeKey::kLevels) : &mode;
    return levels && levels->isVector() ? &levels->asVector() : nullptr;
}

}  // namespace

CarriedProgress carryOverProgress(const VariantVector& oldModes, VariantVector& modes) {
    CarriedProgress carried;
    std::unordered_set<std::string> finished;
    std::vector<std::string> finishedInOrder;
    for (const Variant& mode : oldModes) {
        const VariantVector* levels = levelsOf(mode);
        if (!levels) continue;
        for (const Variant& level : *levels) {
            if (!level.isMap() || level.asMap().get(LevelKey::kFinished).asString() != "1") continue;
            const std::string id = level.asMap().get(LevelKey::kId).asString();
            // insert succeeds only the first time, so a repeated id is listed once; the vector is
            // there because the set has no order. Leaving out empty ids also keeps new levels
            // without an id from matching below.
            if (!id.empty() && finished.insert(id).second) finishedInOrder.push_back(id);
        }
    }
    std::unordered_set<std::string> kept;
    for (size_t index = 0; index < modes.size(); ++index) {
        Variant& mode = modes[index];
        // The new list may be longer than the old one, and a bare level array has no place for the
        // bought flag, so both entries must be dictionaries.
        if (index < oldModes.size() && oldModes[index].isMap() && mode.isMap() &&
            oldModes[index].asMap().get(ModeKey::kBuy).asString() == "1") {
            mode.asMap().set(ModeKey::kBuy, "1");
            ++carried.bought;
        }
        VariantVector* levels = levelsOf(mode);
        if (!levels) continue;
        for (Variant& level : *levels) {
            if (!level.isMap()) continue;
            const std::string id = level.asMap().get(LevelKey::kId).asString();
            if (!finished.count(id)) continue;
            level.asMap().set(LevelKey::kFinished, "1");
            // Every level with the id is marked but the id counts once: two levels "7" raise the
            // count by 1.
            if (kept.insert(id).second) ++carried.finished;
        }
    }
    for (const std::string& id : finishedInOrder)
        if (!kept.count(id)) carried.droppedIds.push_back(id);
    return carried;
}

}  // namespace game
