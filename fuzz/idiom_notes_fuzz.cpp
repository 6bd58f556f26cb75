// The idiom notes read from any property list a damaged or foreign file could hold: nothing may crash, every
// note must be found again by its idiom, and only an idiom the "reviewed" list names may be flagged reviewed.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <unordered_set>

#include "data/IdiomNotes.h"
#include "engine/base/Log.h"
#include "engine/storage/PropertyList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    engine::LogCapture quiet;
    const engine::Variant root =
        engine::plist::parse(std::string_view(reinterpret_cast<const char*>(bytes), size), "fuzz");
    game::IdiomNotes notes;
    notes.loadFromRoot(root.asMap());

    std::unordered_set<std::string> listed;
    const std::string reviewed = root.asMap().get("reviewed").asString();
    for (size_t start = 0; start <= reviewed.size();) {
        size_t end = reviewed.find(',', start);
        if (end == std::string::npos) end = reviewed.size();
        listed.insert(reviewed.substr(start, end - start));
        start = end + 1;
    }
    for (const game::IdiomNote& note : notes.all()) {
        const game::IdiomNote* found = notes.find(note.idiom);
        if (found == nullptr || found->idiom != note.idiom) std::abort();
        if (note.reviewed && listed.count(note.idiom) == 0) std::abort();
    }
    return 0;
}
