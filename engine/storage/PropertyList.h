#pragma once

#include <string>
#include <string_view>

#include "engine/base/Variant.h"

namespace engine::plist {

// XML property lists (Apple's format, as plistlib and the platforms write it) to variant trees and back.
// <dict> becomes a VariantMap, <array> a VariantVector, <string> text (whitespace-only strings kept),
// <integer> an integer, <real> a float, <true/>/<false/> booleans; <date> and <data> are read as text.
// A missing, empty, truncated or malformed document gives a none value and one "error!" log line naming the
// source, never a crash.

// What a reader does with a value it cannot read (an integer too large, a malformed number, a broken
// container inside).
enum class BadValues {
    // The whole document counts as unreadable.
    FailDocument,
    // An entry of the root dictionary whose value cannot be read is left out, with one "error!" line naming
    // its key, and the rest of the document is used (a settings file where each key stands alone).
    SkipRootEntries,
};

Variant parse(std::string_view xml, std::string_view sourceName = "<memory>",
              BadValues badValues = BadValues::FailDocument);
Variant readFile(const std::string& path, BadValues badValues = BadValues::FailDocument);
// parse() without the log line: for readers that try many pieces of a damaged document.
Variant parseFragment(std::string_view xml);

// What can be read of a damaged document laid out as serialize() writes it (one element a line, each level
// one tab deeper): the root's entries are read one by one, and an entry that does not read as a whole is
// read the same way inside (a dictionary keeps the entries that read, an array its elements that read, with
// a none value in the place of each that does not) or left out. lost counts the entries left out. A none
// value when no root container is found.
Variant salvage(std::string_view xml, size_t& lost);
// salvage() of a file; none when it cannot be read at all.
Variant salvageFile(const std::string& path, size_t& lost);

// The document text for root (a map or a vector; anything else is wrapped as the document's single value).
// Written as plistlib writes it: tab indentation, <dict/> and <array/> when empty, reals in their shortest
// form that reads back equal, bytes of text that are not UTF-8 as U+FFFD. A none value has no property-list
// form and is written as the empty string.
std::string serialize(const Variant& root);
std::string serialize(const VariantMap& root);
std::string serialize(const VariantVector& root);
// Writes crash-safely: a temporary file in the same directory, flushed to disk, then renamed over path, so a
// reader sees either the old or the new document. False, with one log line, when anything fails.
bool writeFile(const std::string& path, const Variant& root);
bool writeFile(const std::string& path, const VariantMap& root);
bool writeFile(const std::string& path, const VariantVector& root);

}  // namespace engine::plist
