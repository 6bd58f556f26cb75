/*
 * Deals the ranked idioms out to the levels in one greedy pass without backtracking. All modes
 * draw on one filtered pool, where a used flag keeps an idiom from being dealt twice, while a set
 * of taken characters starts afresh with each level.
 */
#include "LevelFill.h"

#include <algorithm>

namespace catalogue {

namespace {

bool hasRepeatedCharacter(const Idiom& idiom) {
    for (size_t i = 0; i < idiom.characters.size(); ++i) {
        for (size_t j = i + 1; j < idiom.characters.size(); ++j) {
            if (idiom.characters[i] == idiom.characters[j]) return true;
        }
    }
    return false;
}

bool sharesCharacter(const Idiom& idiom, const std::unordered_set<std::string>& taken) {
    return std::any_of(idiom.characters.begin(), idiom.characters.end(),
                       [&](const std::string& character) { return taken.count(character) > 0; });
}

}  // namespace

bool fillLevels(const std::vector<Idiom>& ranked, const std::unordered_set<std::string>& excluded,
                const std::vector<int>& levelCounts, const std::vector<int>& idiomsPerLevel,
                std::vector<std::vector<LevelIdioms>>& levels, std::string& error) {
    // Usable idioms in rank order; an idiom listed twice is used once.
    std::vector<const Idiom*> pool;
    std::unordered_set<std::string> listed;
    for (const Idiom& idiom : ranked) {
        if (excluded.count(idiom.text) || hasRepeatedCharacter(idiom) || !listed.insert(idiom.text).second)
            continue;
        // The pool and the finished levels point into ranked, so ranked must outlive the levels
        // and must not be resized meanwhile.
        pool.push_back(&idiom);
    }
    std::vector<bool> used(pool.size(), false);
    size_t firstUnused = 0;

    levels.assign(levelCounts.size(), {});
    for (size_t mode = 0; mode < levelCounts.size(); ++mode) {
        for (int level = 0; level < levelCounts[mode]; ++level) {
            LevelIdioms idioms;
            std::unordered_set<std::string> taken;
            while (static_cast<int>(idioms.size()) < idiomsPerLevel[mode]) {
                // Moves past the used front of the pool for good. An idiom passed over for a
                // shared character stays unused and gets the first chance in the next level: from
                // ABCD, AEFG, HIJK at two per level, level 0 takes the first and third, and level
                // 1 starts with AEFG.
                while (firstUnused < pool.size() && used[firstUnused])
                    ++firstUnused;
                size_t pick = firstUnused;
                while (pick < pool.size() && (used[pick] || sharesCharacter(*pool[pick], taken)))
                    ++pick;
                // On failure, levels keeps the levels completed so far, without the one being
                // filled.
                if (pick == pool.size()) {
                    error = "the idiom list ran out at mode index " + std::to_string(mode) + ", level " +
                            std::to_string(level);
                    return false;
                }
                used[pick] = true;
                taken.insert(pool[pick]->characters.begin(), pool[pick]->characters.end());
                idioms.push_back(pool[pick]);
            }
            levels[mode].push_back(std::move(idioms));
        }
    }
    return true;
}

}  // namespace catalogue
