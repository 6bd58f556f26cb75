/*
 * Runs the portable number formatter and parser side by side with std::to_chars and
 * std::from_chars and demands the same text, value, error code and stopping point. The standard
 * functions supply the expected results, so the tables hold only inputs. Cases where the buffer is
 * too small or the value is infinite are checked against fixed results.
 */
#include "engine/base/FloatText.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

using engine::formatShortestPortably;
using engine::parseDoublePortably;

namespace {

// The browser build reads and writes every real of the property lists through the portable forms: they must
// give exactly what the standard library gives here.
TEST(FloatText, PortableFormattingIsTheStandardShortestText) {
    // The list mixes signed zeros, values around the switch between plain and exponent notation,
    // and the limits of the type: 5e-324 is the smallest positive double. 9007199254740993 is 2^53
    // + 1, which a double cannot hold, so it is stored as 9007199254740992.
    const double values[] = {0.0,  -0.0,    1.0,     -2.0,       3.0,     100.0,
                             0.1,  1.5,     1.0 / 3, 2.0 / 3,    1e20,    1e21,
                             1e-7, 0.0001,  0.001,   123456.789, 1e15,    1e16,
                             1e17, 123e-20, 5e-324,  DBL_MAX,    DBL_MIN, 9007199254740993.0,
                             0.3,  2.5e-5,  6.02e23, -1.25e-3,   42.4242, 1234567.0};
    for (double value : values) {
        // The shortest text of a double needs at most 24 characters, so neither call can run out
        // of room here.
        char want[64], got[64];
        const auto expected = std::to_chars(want, want + sizeof want, value);
        const auto actual = formatShortestPortably(got, got + sizeof got, value);
        ASSERT_EQ(actual.ec, std::errc());
        // Neither text is zero-terminated; the returned pointer marks its end.
        EXPECT_EQ(std::string(got, actual.ptr), std::string(want, expected.ptr)) << value;
    }
    // "123.5" needs five characters and only three are available, so the call must report an
    // error.
    char tiny[3];
    EXPECT_EQ(formatShortestPortably(tiny, tiny + sizeof tiny, 123.5).ec, std::errc::value_too_large);
    char text[16];
    const auto inf =
        formatShortestPortably(text, text + sizeof text, -std::numeric_limits<double>::infinity());
    EXPECT_EQ(std::string(text, inf.ptr), "-inf");
}

TEST(FloatText, PortableParsingReadsWhatTheStandardReadsAndStopsWhereItStops) {
    // Besides plain numbers there are texts that are read only in part or not at all. "3.25abc"
    // stops after 3.25, "12,5" stops at the comma and "0x1p3" gives 0 and stops at the x. Leading
    // spaces and a plus sign are refused, and 1e999 is out of range.
    const char* const texts[] = {"1.5",
                                 "-2",
                                 "1e5",
                                 "3.25abc",
                                 "0x1p3",
                                 "-0x10",
                                 "  1",
                                 "+1",
                                 "",
                                 "abc",
                                 "1e",
                                 ".5",
                                 "5.",
                                 "1e999",
                                 "1e-999",
                                 "5e-324",
                                 "inf",
                                 "-inf",
                                 "1e+02",
                                 "0.000001",
                                 "-0",
                                 "12,5",
                                 "1.7976931348623157e308"};
    for (const char* text : texts) {
        const std::string_view view(text);
        // Both results start from the same value, which is not among the inputs, so a parser that
        // reports success without storing a number is noticed.
        double want = 7.0, got = 7.0;
        const auto expected = std::from_chars(view.data(), view.data() + view.size(), want);
        const auto actual = parseDoublePortably(view.data(), view.data() + view.size(), got);
        EXPECT_EQ(actual.ec, expected.ec) << '"' << text << '"';
        // Compared as an offset, which shows how many characters were consumed even when parsing
        // failed.
        EXPECT_EQ(actual.ptr - view.data(), expected.ptr - view.data()) << '"' << text << '"';
        if (expected.ec == std::errc()) {
            EXPECT_EQ(got, want) << '"' << text << '"';
            // -0.0 == 0.0 is true, so the comparison above cannot tell whether the sign of "-0"
            // was kept.
            EXPECT_EQ(std::signbit(got), std::signbit(want)) << '"' << text << '"';
        }
    }
}

}  // namespace
