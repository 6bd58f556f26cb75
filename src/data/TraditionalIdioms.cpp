/*
 * Parses the idiom list into a table sorted by idiom, plus an index array that orders the same
 * entries by Traditional form, so both lookups are binary searches over one copy of the text. A
 * load replaces both, which ends the life of pointers returned by earlier lookups.
 */
#include "data/TraditionalIdioms.h"

#include <algorithm>
#include <numeric>

#include "engine/base/Fail.h"
#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"

namespace game {

bool TraditionalIdioms::load(const std::string& fileName) {
    WARN_COND_RETURN(!loadFromRoot(engine::FileUtils::getInstance().getValueMapFromFile(fileName)), false,
                     "warning! no Traditional idioms in %s", fileName.c_str());
    return true;
}

bool TraditionalIdioms::loadFromRoot(const engine::VariantMap& root) {
    entries_.clear();
    const engine::VariantVector& list = root.get("idioms").asVector();
    entries_.reserve(list.size());
    for (const engine::Variant& item : list) {
        const std::string_view text = item.asStringView();
        const size_t first = text.find('|');
        const size_t second = first == std::string_view::npos ? first : text.find('|', first + 1);
        // "a|b|c" has its bars at 1 and 3 and is kept, as is "a|b|" with an empty explanation;
        // "|b|c", "a||c" and "a|b" are dropped.
        if (first == 0 || second == std::string_view::npos || second == first + 1) continue;
        // The views point into the property list, so the entries copy their text to outlive it.
        entries_.push_back({std::string(text.substr(0, first)),
                            std::string(text.substr(first + 1, second - first - 1)),
                            std::string(text.substr(second + 1))});
    }
    std::stable_sort(entries_.begin(), entries_.end(),
                     [](const TraditionalIdiom& a, const TraditionalIdiom& b) { return a.idiom < b.idiom; });
    // The indexes are made only after entries_ is sorted, because sorting moves the entries they
    // refer to.
    byTraditional_.resize(entries_.size());
    std::iota(byTraditional_.begin(), byTraditional_.end(), size_t{0});
    std::stable_sort(byTraditional_.begin(), byTraditional_.end(), [this](size_t a, size_t b) {
        return entries_[a].traditional < entries_[b].traditional;
    });
    return !entries_.empty();
}

const TraditionalIdiom* TraditionalIdioms::find(std::string_view idiom) const {
    const auto it = std::lower_bound(
        entries_.begin(), entries_.end(), idiom,
        [](const TraditionalIdiom& entry, std::string_view key) { return entry.idiom < key; });
    // lower_bound gives the first entry not below the key, which may be a different idiom, hence
    // the comparison.
    return it != entries_.end() && it->idiom == idiom ? &*it : nullptr;
}

const TraditionalIdiom* TraditionalIdioms::findTraditional(std::string_view traditional) const {
    const auto it = std::lower_bound(
        byTraditional_.begin(), byTraditional_.end(), traditional,
        [this](size_t index, std::string_view key) { return entries_[index].traditional < key; });
    return it != byTraditional_.end() && entries_[*it].traditional == traditional ? &entries_[*it] : nullptr;
}

}  // namespace game
