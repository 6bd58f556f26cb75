#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Variant.h"

namespace game {

// One catalogue idiom in Traditional characters (Taiwan forms): the idiom as the catalogue holds it, its
// Traditional form and the Traditional text of its note's explanation.
struct TraditionalIdiom {
    std::string idiom;
    std::string traditional;
    std::string explanation;
};

// The Traditional forms of the catalogue's idioms, read from "IdiomsTraditional.plist" (resources/words,
// written by derive_traditional.py): a root dictionary whose "idioms" array holds one text
// "idiom|traditional idiom|traditional explanation" per idiom. Entries without an idiom or a Traditional form
// are skipped. Levels, progress and the notebook keep the catalogue's idioms; only what is shown is
// converted.
class TraditionalIdioms {
public:
    static constexpr const char* kFile = "IdiomsTraditional.plist";

    // Reads the file through the resource search paths; false (and "warning!" logged) when it holds nothing.
    bool load(const std::string& fileName = kFile);
    // The same from a property list already read.
    bool loadFromRoot(const engine::VariantMap& root);

    // The entry of a catalogue idiom, or null.
    const TraditionalIdiom* find(std::string_view idiom) const;
    // The entry whose Traditional form is given, or null.
    const TraditionalIdiom* findTraditional(std::string_view traditional) const;
    size_t size() const { return entries_.size(); }

private:
    // Sorted by idiom; byTraditional_ indexes them sorted by Traditional form.
    std::vector<TraditionalIdiom> entries_;
    std::vector<size_t> byTraditional_;
};

}  // namespace game
