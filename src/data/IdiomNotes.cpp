/*
 * Turns the property list's packed texts into a vector of notes sorted by idiom, which binary
 * search then serves. loadFromRoot runs in a fixed order: split and copy the entries, sort them,
 * then flag the reviewed ones, because the flagging uses the same search as find. Reloading
 * replaces the vector, so pointers handed out by find last only until the next load.
 */
#include "data/IdiomNotes.h"

#include <algorithm>

#include "engine/base/Fail.h"
#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"

namespace game {

namespace {

constexpr char kFieldSeparator = '|';

// Splits at every separator; "a||b" gives three fields.
std::vector<std::string_view> fields(std::string_view text, char separator) {
    // The views point into text and must not outlive it. Even an empty text gives one empty field,
    // so the result has at least one element.
    std::vector<std::string_view> out;
    size_t start = 0;
    while (true) {
        const size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            out.push_back(text.substr(start));
            return out;
        }
        out.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

// Compares a note with a bare text, so lower_bound needs no temporary IdiomNote; the order must
// match the one the notes are sorted by.
bool idiomBefore(const IdiomNote& note, std::string_view idiom) {
    return note.idiom < idiom;
}

}  // namespace

bool IdiomNotes::load(const std::string& fileName) {
    const engine::VariantMap root = engine::FileUtils::getInstance().getValueMapFromFile(fileName);
    WARN_COND_RETURN(!loadFromRoot(root), false, "warning! no idiom notes in %s", fileName.c_str());
    return true;
}

bool IdiomNotes::loadFromRoot(const engine::VariantMap& root) {
    notes_.clear();
    const engine::VariantVector& entries = root.get("notes").asVector();
    notes_.reserve(entries.size());
    for (const engine::Variant& entry : entries) {
        const std::vector<std::string_view> parts = fields(entry.asStringView(), kFieldSeparator);
        if (parts.size() < 3 || parts[0].empty()) continue;
        IdiomNote note;
        note.idiom = parts[0];
        note.pinyin = parts[1];
        note.explanation = parts[2];
        if (parts.size() > 3) note.gloss = parts[3];
        notes_.push_back(std::move(note));
    }
    // The file is sorted already; sorting again keeps find right for any file.
    if (!std::is_sorted(notes_.begin(), notes_.end(),
                        [](const IdiomNote& a, const IdiomNote& b) { return a.idiom < b.idiom; })) {
        // Stable, so notes with the same idiom keep their file order and lower_bound lands on the
        // first of them, both here and in find.
        std::stable_sort(notes_.begin(), notes_.end(),
                         [](const IdiomNote& a, const IdiomNote& b) { return a.idiom < b.idiom; });
    }
    // Flagged by lookup in the sorted notes: cheaper than a hash set of the 846 reviewed idioms.
    const std::string_view reviewedText = root.get("reviewed").asStringView();
    if (!reviewedText.empty()) {
        for (std::string_view idiom : fields(reviewedText, ',')) {
            const auto it = std::lower_bound(notes_.begin(), notes_.end(), idiom, idiomBefore);
            if (it != notes_.end() && it->idiom == idiom) it->reviewed = true;
        }
    }
    return !notes_.empty();
}

const IdiomNote* IdiomNotes::find(std::string_view idiom) const {
    const auto it = std::lower_bound(notes_.begin(), notes_.end(), idiom, idiomBefore);
    // lower_bound gives the first note not below the idiom, which may be a later idiom or the end:
    // with notes A and C, a search for B lands on C, and the equality test turns that into null.
    return it != notes_.end() && it->idiom == idiom ? &*it : nullptr;
}

}  // namespace game
