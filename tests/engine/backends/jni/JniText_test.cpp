/*
 * Checks the conversion between UTF-8 and UTF-16 with tables of byte sequences, for valid text in
 * both directions and for broken text, where U+FFFD takes the place of what cannot be read.
 */
#include "engine/backends/jni/JniText.h"

#include <gtest/gtest.h>

namespace {

using namespace std::string_literals;

TEST(JniText, WellFormedTextConvertsBothWaysUnchanged) {
    struct Case {
        std::string utf8;
        std::u16string utf16;
    };
    // A surrogate pair worked through for U+1F600: less 0x10000 it is 0xF600, whose upper ten
    // bits, 0x3D, give D83D and whose lower ten, 0x200, give DE00.
    const Case cases[] = {
        {"", u""},
        {"coins 100", u"coins 100"},
        {"购买成功", u"购买成功"},
        {"😀", u"\xD83D\xDE00"},                           // outside the BMP: a surrogate pair
        {"成语\xF0\x9F\x80\x84!", u"成语\xD83C\xDC04!"},  // mahjong tile U+1F004
        {"a\0b"s, u"a\0b"s},                              // U+0000 is one byte, not two
        {"\xF4\x8F\xBF\xBF", u"\xDBFF\xDFFF"},            // U+10FFFF, the last code point
        {"\xEF\xBF\xBD\xE2\x82\xAC", u"\xFFFD\x20AC"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::utf8ToUtf16(c.utf8), c.utf16) << c.utf8;
        EXPECT_EQ(engine::utf16ToUtf8(c.utf16), c.utf8) << c.utf8;
    }
}

TEST(JniText, MalformedTextBecomesReplacementCharacters) {
    struct Case {
        const char* name;
        std::string utf8;
        std::u16string utf16;
    };
    // Every broken byte gives its own U+FFFD, not one for the whole sequence: the six bytes of the
    // encoded surrogates give six. Valid characters beside them, like the "z", are kept.
    const Case cases[] = {
        {"overlong NUL (modified UTF-8)", "\xC0\x80", u"\xFFFD\xFFFD"},
        {"encoded surrogates (modified UTF-8's emoji)", "\xED\xA0\xBD\xED\xB8\x80",
         u"\xFFFD\xFFFD\xFFFD\xFFFD\xFFFD\xFFFD"},
        {"above U+10FFFF", "\xF4\x90\x80\x80", u"\xFFFD\xFFFD\xFFFD\xFFFD"},
        {"cut sequence", "a\xE4\xB8", u"a\xFFFD\xFFFD"},
        {"stray continuation", "\x80z", u"\xFFFDz"},
    };
    // One direction only, as U+FFFD does not turn back into the broken bytes.
    for (const Case& c : cases)
        EXPECT_EQ(engine::utf8ToUtf16(c.utf8), c.utf16) << c.name;

    EXPECT_EQ(engine::utf16ToUtf8(u"x\xD83D"), "x\xEF\xBF\xBD");             // high surrogate at the end
    EXPECT_EQ(engine::utf16ToUtf8(u"\xDE00y"), "\xEF\xBF\xBDy");             // low surrogate alone
    EXPECT_EQ(engine::utf16ToUtf8(u"\xD83D\xD83D\xDE00"), "\xEF\xBF\xBD😀");  // high, then a whole pair
}

}  // namespace
