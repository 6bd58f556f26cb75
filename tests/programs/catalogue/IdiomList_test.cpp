#include "programs/catalogue/IdiomList.h"

#include <gtest/gtest.h>

namespace {

TEST(IsFourCharacterIdiom, AcceptsOnlyFourChineseCharacters) {
    const struct {
        const char* text;
        bool idiom;
    } cases[] = {
        {"名胜古迹", true},
        // One ideograph each from extension A, the basic block (two) and the compatibility block.
        {"\xe3\x90\x80\xe4\xb8\x80\xe4\xba\x8c\xef\xa4\x80", true},
        {"名胜古", false},
        {"名胜古迹迹", false},
        {"名胜古x", false},
        {"名胜古迹 ", false},
        {"あいうえ", false},                // kana
        {"名胜古\xe8\xbf", false},          // the last character cut short
        {"名胜古\xf0\x84\xb8\x80", false},  // 一 written with four bytes (overlong)
        {"名胜古\xf0\xa0\x80\x80", false},  // an ideograph beyond the three-byte range
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(catalogue::isFourCharacterIdiom(c.text), c.idiom) << c.text;
}

}  // namespace
