#pragma once

#include <string>
#include <vector>

#include "data/IdiomNotes.h"
#include "engine/base/Variant.h"

namespace catalogue {

// A catalogue idiom with no note, or a note without a reading, at its first level.
struct MissingNote {
    std::string idiom;
    int mode = 0;
    std::string level;
};

// What the idiom notes say of a catalogue's idioms, each idiom counted once, in catalogue order.
struct NotesReport {
    std::vector<MissingNote> missing;
    // Notes with an empty pinyin: no dictionary reading was agreed on and none was reviewed.
    std::vector<MissingNote> unread;
    // The catalogue's idioms whose reading was decided by hand.
    std::vector<const game::IdiomNote*> reviewed;
};

// Goes through every level's "words" of a catalogue document (malformed records are the validator's
// business and are passed over).
NotesReport checkNotes(const engine::Variant& catalogue, const game::IdiomNotes& notes);

// The notes file taken for a catalogue when none is named: "IdiomNotes.plist" beside it.
std::string notesBeside(const std::string& cataloguePath);

}  // namespace catalogue
