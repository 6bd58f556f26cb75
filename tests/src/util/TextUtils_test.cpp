/*
 * Checks small text helpers for splitting, joining version parts and replacing, and the sampling
 * of a cubic Bezier curve into an existing point list.
 */
#include "util/TextUtils.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<std::string> texts(const engine::VariantVector& values) {
    std::vector<std::string> out;
    for (const auto& v : values)
        out.push_back(v.asString());
    return out;
}

TEST(Split, SeparatorRules) {
    struct Case {
        const char* text;
        const char* separators;
        std::vector<std::string> pieces;
    };
    // Each character of the separator text separates on its own. An empty piece is kept at the
    // start but not between separators or at the end, and an empty text still gives one empty
    // piece.
    const Case cases[] = {
        {"a,,b", ",", {"a", "b"}},
        {",a", ",", {"", "a"}},
        {"a,", ",", {"a"}},
        {"", ",", {""}},
        {"a?b,c", "?,", {"a", "b", "c"}},
        {"1,2/3,4?5,6", "?", {"1,2/3,4", "5,6"}},
        {"成语,词语", ",", {"成语", "词语"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(texts(game::split(c.text, c.separators)), c.pieces) << c.text;
}

TEST(GetFloatByVec, JoinsAfterTheFirstPart) {
    engine::VariantVector none, one{"1"}, two{"2", "10"}, three{"1", "2", "3"};
    EXPECT_EQ(game::getFloatByVec(none), "");
    EXPECT_EQ(game::getFloatByVec(one), "1");
    EXPECT_EQ(game::getFloatByVec(two), "2.10");
    EXPECT_EQ(game::getFloatByVec(three), "1.23");
}

TEST(ReplaceString, DoesNotRescanInsertedText) {
    // The search goes on behind the inserted text, so three letters become six and the call ends.
    // An empty search text changes nothing.
    EXPECT_EQ(game::ReplaceString("aaa", "a", "aa"), "aaaaaa");
    EXPECT_EQ(game::ReplaceString("a-b-c", "-", ""), "abc");
    EXPECT_EQ(game::ReplaceString("abc", "", "x"), "abc");
}

TEST(AppendCubicBezier, SamplesFromStartUpToButNotIncludingTheEnd) {
    // Start index 1 and count 4 fill points 1 to 4; the -1 entries at both ends show that nothing
    // else is written. Sample i uses t = i/4, so point 3 has t = 0.5.
    std::vector<engine::Point> points(6, {-1, -1});
    game::appendCubicBezier(1, points, {0, 0}, {0, 10}, {10, 10}, {10, 0}, 4);
    EXPECT_EQ(points[0], engine::Point(-1, -1));
    EXPECT_EQ(points[1], engine::Point(0, 0));
    EXPECT_FLOAT_EQ(points[3].x, 5);  // t = 0.5 is the curve's midpoint
    EXPECT_FLOAT_EQ(points[3].y, 7.5);
    EXPECT_LT(points[4].x, 10);
    EXPECT_EQ(points[5], engine::Point(-1, -1));
    std::vector<engine::Point> untouched(2, {3, 3});
    game::appendCubicBezier(0, untouched, {0, 0}, {1, 1}, {2, 2}, {3, 3}, 0);
    EXPECT_EQ(untouched[0], engine::Point(3, 3));
}

}  // namespace
