/*
 * Looks up each distinct idiom of a catalogue in the idiom notes and sorts it into missing, unread
 * or reviewed. An idiom whose note has a reading that was not reviewed by hand lands in none of
 * these lists.
 */
#include "NotesCheck.h"

#include <filesystem>
#include <unordered_set>

#include "Grid.h"
#include "data/CatalogueKeys.h"
#include "util/TextUtils.h"

namespace catalogue {

NotesReport checkNotes(const engine::Variant& catalogue, const game::IdiomNotes& notes) {
    NotesReport report;
    const engine::VariantMap& root = catalogue.asMap();
    const engine::Variant* modes = root.find(game::CatalogueKey::kItems);
    if (modes == nullptr) modes = root.find(game::CatalogueKey::kModes);
    if (modes == nullptr) return report;
    std::unordered_set<std::string> seen;
    const engine::VariantVector& records = modes->asVector();
    for (size_t m = 0; m < records.size(); ++m) {
        // The mode follows from the record's position, not its content: index 2 gives mode 9, and
        // a record past the known grids gives 0.
        const int mode = m < allGrids().size() ? allGrids()[m].mode : 0;
        for (const engine::Variant& level : records[m].asMap().get(game::ModeKey::kLevels).asVector()) {
            const engine::VariantMap& record = level.asMap();
            for (const engine::Variant& word :
                 game::split(record.get(game::LevelKey::kWords).asString(), ",")) {
                const std::string idiom = word.asString();
                // insert fails for an idiom met before, so only its first level is reported. Empty
                // pieces are passed over.
                if (idiom.empty() || !seen.insert(idiom).second) continue;
                const game::IdiomNote* note = notes.find(idiom);
                const MissingNote where{idiom, mode, record.get(game::LevelKey::kId).asString()};
                if (note == nullptr)
                    report.missing.push_back(where);
                else if (note->pinyin.empty())
                    report.unread.push_back(where);
                else if (note->reviewed)
                    report.reviewed.push_back(note);
            }
        }
    }
    return report;
}

std::string notesBeside(const std::string& cataloguePath) {
    // A bare file name has an empty parent path, which leads to the working directory.
    return (std::filesystem::path(cataloguePath).parent_path() / game::IdiomNotes::kFile).string();
}

}  // namespace catalogue
