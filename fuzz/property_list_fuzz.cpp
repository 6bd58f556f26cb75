// The property-list reader on arbitrary bytes, strict, skipping bad root entries and salvaging: it must
// neither crash nor hang, and every document it accepts must come back as the same tree after writing and
// reading (or salvaging) it again (its text made well-formed UTF-8 by the writer).
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/storage/PropertyList.h"

namespace {

using engine::Variant;

// Variant equality, except that a NaN real equals a NaN real.
bool sameTree(const Variant& a, const Variant& b) {
    if (a.getType() != b.getType()) return false;
    switch (a.getType()) {
        case Variant::Type::Float:
            return (std::isnan(a.asDouble()) && std::isnan(b.asDouble())) || a.asDouble() == b.asDouble();
        case Variant::Type::Map: {
            if (a.asMap().size() != b.asMap().size()) return false;
            auto theirs = b.asMap().begin();
            for (const auto& [key, value] : a.asMap()) {
                if (key != theirs->first || !sameTree(value, theirs->second)) return false;
                ++theirs;
            }
            return true;
        }
        case Variant::Type::Vector: {
            if (a.asVector().size() != b.asVector().size()) return false;
            for (size_t i = 0; i < a.asVector().size(); ++i)
                if (!sameTree(a.asVector()[i], b.asVector()[i])) return false;
            return true;
        }
        default:
            return a == b;
    }
}

// Whether a key or a text of the tree holds a line feed: the writer keeps it as it is (as plistlib does), so
// that element spans lines, which the line-by-line salvage reads only as well as those lines allow.
bool hasLineFeed(const Variant& v) {
    switch (v.getType()) {
        case Variant::Type::Text:
            return v.asString().find('\n') != std::string::npos;
        case Variant::Type::Map:
            for (const auto& [key, value] : v.asMap())
                if (key.find('\n') != std::string::npos || hasLineFeed(value)) return true;
            return false;
        case Variant::Type::Vector:
            for (const Variant& item : v.asVector())
                if (hasLineFeed(item)) return true;
            return false;
        default:
            return false;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::LogCapture quiet;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const Variant tree = engine::plist::parse(bytes, "fuzz");
    // The settings store's reading, which leaves out bad root entries, accepts whatever the strict one does.
    const Variant lenient = engine::plist::parse(bytes, "fuzz", engine::plist::BadValues::SkipRootEntries);
    if (!tree.isNull() && !sameTree(tree, lenient)) std::abort();
    // The salvage of a damaged file reads anything without crashing.
    size_t lost = 0;
    engine::plist::salvage(bytes, lost);
    if (tree.isNull()) return 0;
    // The writer replaces bytes that are not UTF-8 (which the reader keeps as they are; two keys may then
    // read alike), so the round trip is exact where it had nothing to replace, and from the first reading on
    // otherwise.
    const std::string written = engine::plist::serialize(tree);
    const Variant again = engine::plist::parse(written, "fuzz again");
    if (again.isNull()) std::abort();
    if (written.find("\xEF\xBF\xBD") == std::string::npos &&
        (!sameTree(tree, again) || engine::plist::serialize(again) != written))
        std::abort();
    const std::string rewritten = engine::plist::serialize(again);
    const Variant third = engine::plist::parse(rewritten, "fuzz a third time");
    if (!sameTree(again, third) || engine::plist::serialize(third) != rewritten) std::abort();
    // Of a whole document in the writer's layout, one element a line, it reads all.
    const Variant salvaged = engine::plist::salvage(rewritten, lost);
    if ((again.isMap() || again.isVector()) && !hasLineFeed(again) &&
        (lost != 0 || !sameTree(again, salvaged)))
        std::abort();
    return 0;
}
