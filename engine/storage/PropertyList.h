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

Variant parse(std::string_view xml, std::string_view sourceName = "<memory>");
Variant readFile(const std::string& path);

// The document text for root (a map or a vector; anything else is wrapped as the document's single value).
// Written as plistlib writes it: tab indentation, <dict/> and <array/> when empty, reals in their shortest
// form that reads back equal. A none value has no property-list form and is written as the empty string.
std::string serialize(const Variant& root);
std::string serialize(const VariantMap& root);
std::string serialize(const VariantVector& root);
// Writes crash-safely: a temporary file in the same directory, flushed to disk, then renamed over path, so a
// reader sees either the old or the new document. False, with one log line, when anything fails.
bool writeFile(const std::string& path, const Variant& root);
bool writeFile(const std::string& path, const VariantMap& root);
bool writeFile(const std::string& path, const VariantVector& root);

}  // namespace engine::plist
