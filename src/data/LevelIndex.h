#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Variant.h"

namespace game {

// Where every level of the mode list sits, so that the lookups by level id answer in constant time instead of
// walking the catalogue. Rebuilt whenever the list changes. The answers equal those of a walk in catalogue
// order only for a well-formed list (`wellFormed()`); callers walk the list themselves otherwise, so that
// every skipped record still gets its log line.
class LevelIndex {
public:
    struct Position {
        int mode;   // index in the mode list
        int level;  // index in that mode's levels
    };

    void rebuild(const engine::VariantVector& modes);
    void clear();

    // Every mode entry is a dictionary or an array of levels, and every level is a dictionary with a
    // non-empty "id" and "bFinished": no lookup would skip anything.
    bool wellFormed() const { return wellFormed_; }

    // The first level in catalogue order whose id, read as a number, is greater than number.
    std::optional<Position> firstAbove(int number) const;
    // The first level in catalogue order whose "id" text is exactly id.
    std::optional<Position> firstWithId(const std::string& id) const;
    // The same for the id that is number written plainly (as std::to_string writes it), without the text.
    std::optional<Position> firstWithPlainId(int number) const;
    // The index of the first mode holding a level with exactly this id, searching only the dictionary entries
    // before the first entry of another kind; -1 when there is none.
    int modeOfId(const std::string& id) const;

    // The levels of a mode entry: its "levels" for a dictionary, itself for an array, else null.
    static const engine::VariantVector* levelsOf(const engine::Variant& modeEntry);

private:
    struct Slot {
        int32_t mode;
        int32_t level;
    };
    static constexpr int kNoSlot = -1;
    // Numbers up to this are answered from tables; larger ones (no shipped catalogue has them) by search.
    static constexpr int kTableLimit = 1 << 16;

    int firstSlotWithId(const std::string& id) const;
    std::optional<Position> at(int slot) const;

    std::vector<Slot> slots_;  // catalogue order
    // Running maximum of the level numbers in catalogue order: the first slot above n is the first whose
    // running maximum is above n.
    std::vector<int> runningMax_;
    std::vector<int32_t> firstAboveTable_;     // [n + 1] for n = -1 .. table size - 2
    std::vector<int32_t> firstByCanonicalId_;  // [n]: first slot whose id text is n written plainly
    std::unordered_map<std::string, int32_t> firstById_;  // every other id text
    int dictionaryPrefix_ = 0;  // modes before the first entry that is not a dictionary
    bool wellFormed_ = true;
};

}  // namespace game
