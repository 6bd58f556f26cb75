/*
 * Numbers all levels of the mode list in catalogue order as slots and builds lookup tables over
 * them in one pass. Id texts that are plain small numbers go into an array, the other texts into a
 * hash map, and both keep the first slot of a repeated id. Questions about the next higher number
 * are answered from the running maximum of the ids. The tables hold positions, not pointers or
 * copies of levels, so a change to the list makes them stale until rebuild runs again.
 */
#include "data/LevelIndex.h"
#include "data/CatalogueKeys.h"

#include <algorithm>

namespace game {

using engine::Variant;
using engine::VariantVector;

namespace {

// n when text is n written plainly in decimal ("0", "17"; not "017", " 17" or "+17") and below limit; else
// -1.
int plainNumber(const std::string& text, int limit) {
    // Nine digits at most keep the value below 1,000,000,000, so the sum in the loop cannot
    // overflow an int.
    if (text.empty() || text.size() > 9 || (text[0] == '0' && text.size() > 1)) return -1;
    int number = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return -1;
        number = number * 10 + (c - '0');
    }
    // With a limit of 65536, "65535" gives 65535 while "65536" gives -1 and is treated like any
    // other text.
    return number < limit ? number : -1;
}

}  // namespace

const VariantVector* LevelIndex::levelsOf(const Variant& modeEntry) {
    if (modeEntry.isMap()) return &modeEntry.asMap().get(ModeKey::kLevels).asVector();
    if (modeEntry.isVector()) return &modeEntry.asVector();
    return nullptr;
}

void LevelIndex::clear() {
    slots_.clear();
    runningMax_.clear();
    firstAboveTable_.clear();
    firstByCanonicalId_.clear();
    firstById_.clear();
    dictionaryPrefix_ = 0;
    wellFormed_ = true;
}

void LevelIndex::rebuild(const VariantVector& modes) {
    clear();
    dictionaryPrefix_ = static_cast<int>(modes.size());
    for (size_t m = 0; m < modes.size(); ++m) {
        // The prefix starts as the full size, and that value doubles as the sign that no other
        // kind of entry has been met. m is below the size, so after the first change the test
        // fails and the prefix keeps the earliest index.
        if (!modes[m].isMap() && dictionaryPrefix_ == static_cast<int>(modes.size()))
            dictionaryPrefix_ = static_cast<int>(m);
        const VariantVector* levels = levelsOf(modes[m]);
        if (!levels) {
            // The entry adds no slots, but m still counts it, so the stored mode indexes match the
            // list.
            wellFormed_ = false;
            continue;
        }
        for (size_t l = 0; l < levels->size(); ++l) {
            const engine::VariantMap& level = (*levels)[l].asMap();
            const std::string id = level.get(LevelKey::kId).asString();
            // The level gets its slot all the same; the flag tells callers that a walk which skips
            // such records could answer differently.
            if (id.empty() || level.get(LevelKey::kFinished).asString().empty()) wellFormed_ = false;

            const auto slot = static_cast<int32_t>(slots_.size());
            slots_.push_back({static_cast<int32_t>(m), static_cast<int32_t>(l)});
            const int number = Variant(id).asInt();
            // Ids 1, 5, 3, 7 give 1, 5, 5, 7. The first slot above 3 is slot 1 and the first above
            // 5 is slot 3, as in a walk. The values never fall, which both searches below need.
            runningMax_.push_back(runningMax_.empty() ? number : std::max(runningMax_.back(), number));
            const int plain = plainNumber(id, kTableLimit);
            if (plain < 0) {
                // emplace leaves an existing entry alone, so a repeated id keeps its first slot.
                firstById_.emplace(id, slot);
                continue;
            }
            // Grows only as far as the highest plain id met; the numbers between that no level
            // uses hold kNoSlot.
            if (firstByCanonicalId_.size() <= static_cast<size_t>(plain))
                firstByCanonicalId_.resize(static_cast<size_t>(plain) + 1, kNoSlot);
            if (firstByCanonicalId_[static_cast<size_t>(plain)] == kNoSlot)
                firstByCanonicalId_[static_cast<size_t>(plain)] = slot;
        }
    }
    // A maximum below -1 would make top + 2 zero or negative, which is no usable table size;
    // firstAbove then searches instead.
    if (slots_.empty() || runningMax_.back() < -1) return;
    const int top = std::min(runningMax_.back(), kTableLimit);
    firstAboveTable_.resize(static_cast<size_t>(top) + 2);
    size_t slot = 0;
    // slot only moves forward, since n rises and the running maximum never falls, so the fill is
    // linear. For the maxima 1, 5, 5, 7 the entries are slot 0 for n = -1 and 0, slot 1 for 1 to
    // 4, slot 3 for 5 and 6, and kNoSlot for 7.
    for (int n = -1; n <= top; ++n) {
        while (slot < slots_.size() && runningMax_[slot] <= n)
            ++slot;
        firstAboveTable_[static_cast<size_t>(n + 1)] =
            slot < slots_.size() ? static_cast<int32_t>(slot) : kNoSlot;
    }
}

std::optional<LevelIndex::Position> LevelIndex::at(int slot) const {
    // Turning kNoSlot into an empty result here lets the lookups pass table entries on unchecked.
    if (slot == kNoSlot) return std::nullopt;
    const Slot& s = slots_[static_cast<size_t>(slot)];
    return Position{s.mode, s.level};
}

std::optional<LevelIndex::Position> LevelIndex::firstAbove(int number) const {
    if (number >= -1 && static_cast<size_t>(number + 1) < firstAboveTable_.size())
        return at(firstAboveTable_[static_cast<size_t>(number + 1)]);
    // Reached for numbers below -1 or past the table's end; the non-falling maxima make the
    // halving search valid.
    auto it =
        std::partition_point(runningMax_.begin(), runningMax_.end(), [&](int max) { return max <= number; });
    return it == runningMax_.end() ? std::nullopt : at(static_cast<int>(it - runningMax_.begin()));
}

int LevelIndex::firstSlotWithId(const std::string& id) const {
    const int plain = plainNumber(id, kTableLimit);
    // rebuild never puts a plain number below the limit into the map, so a miss in the table is
    // final.
    if (plain >= 0)
        return static_cast<size_t>(plain) < firstByCanonicalId_.size()
                   ? firstByCanonicalId_[static_cast<size_t>(plain)]
                   : kNoSlot;
    auto it = firstById_.find(id);
    return it == firstById_.end() ? kNoSlot : it->second;
}

std::optional<LevelIndex::Position> LevelIndex::firstWithId(const std::string& id) const {
    return at(firstSlotWithId(id));
}

std::optional<LevelIndex::Position> LevelIndex::firstWithPlainId(int number) const {
    // Outside the table's range the text is the key: -3 is looked up as "-3" and 65536 as "65536".
    if (number < 0 || number >= kTableLimit) return firstWithId(std::to_string(number));
    const auto n = static_cast<size_t>(number);
    return at(n < firstByCanonicalId_.size() ? firstByCanonicalId_[n] : kNoSlot);
}

int LevelIndex::modeOfId(const std::string& id) const {
    const auto position = firstWithId(id);
    // The position is the first in catalogue order, so when it lies at or behind the prefix, no
    // dictionary before it holds the id either and -1 needs no further search.
    return position && position->mode < dictionaryPrefix_ ? position->mode : -1;
}

}  // namespace game
