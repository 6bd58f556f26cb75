#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Variant.h"

namespace game {

// Cuts UTF-8 text into character units by a two-case rule: a byte below 0x80 is a one-byte Latin unit, any
// other lead byte starts a three-byte (Chinese) unit, shortened when the text ends first.
class XCaseStringUtil : public engine::Ref {
public:
    // Autoreleased; null only if init fails, which it never does.
    static XCaseStringUtil* create(const std::string& text);

    virtual bool init(const std::string& text);
    void parseString();
    static bool isEnglishChar(char c) { return static_cast<signed char>(c) >= 0; }

    int getLength() const { return static_cast<int>(units_.size()); }
    // Units from..to, counted from 1 and inclusive; `to` is lowered to the length; "..." is appended when
    // ellipsis is set and the text goes on after `to`. from must be at least 1.
    std::string sub(int from, int to, bool ellipsis) const;
    const std::vector<std::string>& units() const { return units_; }

private:
    std::string source_;
    std::vector<std::string> units_;
};

// One text value per character unit of s, in order; empty for an empty s.
engine::VariantVector splitToSingleWord(const std::string& s);

}  // namespace game
