/*
 * Cuts a text into units once, when the object is created; sub and splitToSingleWord then work on
 * the stored units and leave the bytes alone.
 */
#include "util/XCaseStringUtil.h"

#include <algorithm>

namespace game {

XCaseStringUtil* XCaseStringUtil::create(const std::string& text) {
    return engine::createAutoreleased<XCaseStringUtil>(text);
}

bool XCaseStringUtil::init(const std::string& text) {
    source_ = text;
    units_.clear();
    parseString();
    return true;
}

void XCaseStringUtil::parseString() {
    units_.clear();
    size_t position = 0;
    while (position < source_.size()) {
        const size_t length = isEnglishChar(source_[position]) ? 1 : 3;
        units_.push_back(source_.substr(position, length));
        position += length;
    }
}

std::string XCaseStringUtil::sub(int from, int to, bool ellipsis) const {
    to = std::min(to, getLength());
    std::string result;
    for (int i = std::max(from, 1); i <= to; ++i)
        result += units_[static_cast<size_t>(i - 1)];
    // to was lowered to the length above, so of a three-unit text sub(1, 2, true) ends in "..."
    // while sub(1, 9, true) gives the three units without dots.
    if (ellipsis && to < getLength()) result += "...";
    return result;
}

engine::VariantVector splitToSingleWord(const std::string& s) {
    engine::VariantVector units;
    XCaseStringUtil* util = XCaseStringUtil::create(s);
    units.reserve(util->units().size());
    for (const std::string& unit : util->units())
        units.emplace_back(unit);
    return units;
}

}  // namespace game
