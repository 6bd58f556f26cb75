#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Variant.h"

namespace game {

// What a card tells about one idiom: its reading with tone marks, a Chinese explanation and, where the
// dictionary has one, an English gloss (empty otherwise).
struct IdiomNote {
    std::string idiom;
    std::string pinyin;
    std::string explanation;
    std::string gloss;
    // The reading was decided by hand because the dictionaries disagree on it or none lists the idiom
    // whole. Empty pinyin means no reading was sourced or reviewed.
    bool reviewed = false;
};

// The notes of the catalogue's idioms, read from "IdiomNotes.plist" (resources/words): a root dictionary
// whose "notes" array holds one text "idiom|pinyin|explanation|gloss" per idiom, sorted by idiom, and whose
// "reviewed" text lists, joined by ",", the idioms whose reading was decided by hand. Entries with fewer than
// three fields or an empty idiom are skipped.
class IdiomNotes {
public:
    static constexpr const char* kFile = "IdiomNotes.plist";

    // Reads the file through the resource search paths; false (and "warning!" logged) when it is missing or
    // holds no note.
    bool load(const std::string& fileName = kFile);
    // The same from a property list already read.
    bool loadFromRoot(const engine::VariantMap& root);

    // The note of the idiom, or null.
    const IdiomNote* find(std::string_view idiom) const;
    const std::vector<IdiomNote>& all() const { return notes_; }
    size_t size() const { return notes_.size(); }

private:
    // Sorted by idiom for find.
    std::vector<IdiomNote> notes_;
};

}  // namespace game
