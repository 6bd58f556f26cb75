/*
 * Runs a table of format texts and arguments through formatText and compares the results,
 * including placeholders that cannot be filled.
 */
#include "util/TextFormat.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(TextFormatTest, PlaceholdersTakeFittingArgumentsInOrder) {
    // A placeholder of the wrong kind does not use up its argument: in "%s then %d" the 60 is
    // passed over by "%s" and still fills "%d". "%%" becomes one percent sign and takes no
    // argument.
    const struct {
        const char* format;
        std::initializer_list<FormatArg> args;
        const char* expected;
    } cases[] = {
        {"%d%s", {60, std::string(" Coins")}, "60 Coins"},
        {"-%d", {60}, "-60"},
        {"%s %s", {std::string("60"), std::string("金币")}, "60 金币"},
        {"100%% %i", {7}, "100% 7"},
        {"no placeholders", {1, std::string("x")}, "no placeholders"},
        // Wrong kinds, missing arguments and other conversions stay as written.
        {"%s then %d", {60, std::string("Coins")}, "%s then 60"},
        {"%d and %d", {1}, "1 and %d"},
        {"%x %f %", {1}, "%x %f %"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatText(c.format, c.args), c.expected) << c.format;
}

}  // namespace
}  // namespace game
