/*
 * Checks cutting UTF-8 text into characters by their lead bytes, and taking part of such a text by
 * character position.
 */
#include "util/XCaseStringUtil.h"

#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"

namespace {

std::vector<std::string> units(const std::string& s) {
    std::vector<std::string> out;
    for (const auto& v : game::splitToSingleWord(s))
        out.push_back(v.asString());
    return out;
}

TEST(SplitToSingleWord, UnitsByLeadByte) {
    engine::AutoreleasePool pool;
    EXPECT_EQ(units("一心一意"), (std::vector<std::string>{"一", "心", "一", "意"}));
    EXPECT_EQ(units("ab中"), (std::vector<std::string>{"a", "b", "中"}));
    EXPECT_EQ(units("\xC3\xA9x"), (std::vector<std::string>{"\xC3\xA9x"}));  // é then x: one three-byte unit
    // The last character lacks its third byte; the two bytes that remain form a piece of their
    // own.
    EXPECT_EQ(units("中\xE6\x96"), (std::vector<std::string>{"中", "\xE6\x96"}));
    EXPECT_TRUE(units("").empty());
}

TEST(XCaseStringUtil, SubWithEllipsis) {
    engine::AutoreleasePool pool;
    game::XCaseStringUtil* util = game::XCaseStringUtil::create("ab中文c");
    ASSERT_NE(util, nullptr);
    // Counts characters, not the nine bytes.
    EXPECT_EQ(util->getLength(), 5);
    // Positions start at 1 and include both ends. Dots are added when text is left over: 2 to 3
    // stops before the end, while 9 is cut to 5 and adds none.
    EXPECT_EQ(util->sub(2, 3, true), "b中...");
    EXPECT_EQ(util->sub(2, 9, true), "b中文c");
    EXPECT_EQ(util->sub(4, 2, false), "");
    EXPECT_TRUE(game::XCaseStringUtil::isEnglishChar('z'));
    EXPECT_FALSE(game::XCaseStringUtil::isEnglishChar('\xE4'));
}

}  // namespace
