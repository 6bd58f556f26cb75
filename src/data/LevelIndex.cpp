#include "data/LevelIndex.h"

#include <algorithm>

namespace game {

using engine::Variant;
using engine::VariantVector;

const VariantVector* LevelIndex::levelsOf(const Variant& modeEntry) {
    if (modeEntry.isMap()) return &modeEntry.asMap().get("levels").asVector();
    if (modeEntry.isVector()) return &modeEntry.asVector();
    return nullptr;
}

void LevelIndex::clear() {
    slots_.clear();
    firstSlotById_.clear();
    dictionaryPrefix_ = 0;
    numbersAscending_ = true;
    wellFormed_ = true;
}

void LevelIndex::rebuild(const VariantVector& modes) {
    clear();
    dictionaryPrefix_ = static_cast<int>(modes.size());
    for (size_t m = 0; m < modes.size(); ++m) {
        if (!modes[m].isMap() && dictionaryPrefix_ == static_cast<int>(modes.size()))
            dictionaryPrefix_ = static_cast<int>(m);
        const VariantVector* levels = levelsOf(modes[m]);
        if (!levels) {
            wellFormed_ = false;
            continue;
        }
        for (size_t l = 0; l < levels->size(); ++l) {
            const engine::VariantMap& level = (*levels)[l].asMap();
            const std::string id = level.get("id").asString();
            if (id.empty() || level.get("bFinished").asString().empty()) wellFormed_ = false;
            const Slot slot{static_cast<int32_t>(m), static_cast<int32_t>(l), Variant(id).asInt()};
            if (!slots_.empty() && slot.number < slots_.back().number) numbersAscending_ = false;
            firstSlotById_.emplace(id, static_cast<int32_t>(slots_.size()));
            slots_.push_back(slot);
        }
    }
}

std::optional<LevelIndex::Position> LevelIndex::firstAbove(int64_t number) const {
    auto above = [number](const Slot& slot) { return slot.number > number; };
    auto it = numbersAscending_ ? std::partition_point(slots_.begin(), slots_.end(),
                                                       [&](const Slot& slot) { return !above(slot); })
                                : std::find_if(slots_.begin(), slots_.end(), above);
    if (it == slots_.end()) return std::nullopt;
    return Position{it->mode, it->level};
}

std::optional<LevelIndex::Position> LevelIndex::firstWithId(const std::string& id) const {
    auto it = firstSlotById_.find(id);
    if (it == firstSlotById_.end()) return std::nullopt;
    const Slot& slot = slots_[static_cast<size_t>(it->second)];
    return Position{slot.mode, slot.level};
}

int LevelIndex::modeOfId(const std::string& id) const {
    const auto position = firstWithId(id);
    return position && position->mode < dictionaryPrefix_ ? position->mode : -1;
}

}  // namespace game
