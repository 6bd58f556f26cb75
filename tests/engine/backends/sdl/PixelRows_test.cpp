/*
 * Checks the routines that blend, add and scan rows of pixels packed into 32-bit words, with alpha
 * in the top byte and three colour channels below. Blends are compared with the same sum done in
 * floating point and have to match exactly; sums and spans are compared with values worked out by
 * hand.
 */
#include "engine/backends/sdl/PixelRows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using engine::addRow;
using engine::blendRow;
using engine::blendSolidRow;
using engine::opaqueSpans;

uint32_t channel(uint32_t p, int shift) {
    return (p >> shift) & 0xff;
}

// The blend as arithmetic on real numbers, rounded once.
uint32_t expectedMix(uint32_t s, uint32_t d, double a) {
    // The result keeps the top byte of the pixel below; the loop fills in the three colour bytes.
    uint32_t out = d & 0xff000000;
    for (int shift = 0; shift < 24; shift += 8) {
        // With s = 0, d = 86 and a = 128 this is 86 × 127 / 255 = 42.83, which rounds to 43.
        const double v = (channel(s, shift) * a + channel(d, shift) * (255 - a)) / 255;
        out |= static_cast<uint32_t>(std::lround(v)) << shift;
    }
    return out;
}

// Rows of 11 pixels, so that both the four-at-a-time part and the rest are covered.
const std::vector<uint32_t> kBelow = {0xff000000, 0xffffffff, 0xff123456, 0xff808080, 0xffff0000, 0xff00ff00,
                                      0xff0000ff, 0xff7f7f7f, 0xffabcdef, 0xff010203, 0xfffefdfc};
// The alphas run from clear through 1 and 0xfe to opaque. The first pixel is white but clear, so
// it must leave the one below unchanged.
const std::vector<uint32_t> kAbove = {0x00ffffff, 0xffffffff, 0x80ff8000, 0x01ffffff, 0xfe102030, 0x7f00ff00,
                                      0xff0000ff, 0x40404040, 0xc0abcdef, 0x00000000, 0x33fefdfc};

TEST(PixelRows, BlendsRoundToTheNearestValue) {
    for (const uint32_t alpha : {255u, 254u, 128u, 100u, 1u}) {
        std::vector<uint32_t> row = kBelow;
        blendRow(row.data(), kAbove.data(), static_cast<int>(row.size()), alpha);
        for (size_t i = 0; i < row.size(); ++i) {
            // The pixel's alpha is scaled by the row's and rounded to a whole number before the
            // mix: 128 at row alpha 100 gives 50.2, so 50. Mixing with the unrounded value could
            // differ by one.
            const double a = std::lround((kAbove[i] >> 24) * alpha / 255.0);
            EXPECT_EQ(row[i], expectedMix(kAbove[i], kBelow[i], a)) << "pixel " << i << " alpha " << alpha;
        }
    }
    for (const uint32_t alpha : {255u, 100u, 1u}) {
        std::vector<uint32_t> row = kBelow;
        blendSolidRow(row.data(), static_cast<int>(row.size()), 0xff2080c0, alpha);
        for (size_t i = 0; i < row.size(); ++i)
            EXPECT_EQ(row[i], expectedMix(0xff2080c0, kBelow[i], alpha))
                << "pixel " << i << " alpha " << alpha;
    }
}

TEST(PixelRows, AdditionSaturatesAndNothingTouchesTheTopByte) {
    std::vector<uint32_t> row = {0x00f0f0f0, 0x12000000, 0xff102030};
    const std::vector<uint32_t> above = {0xff202020, 0x80ff0000, 0x00ffffff};
    // First pixel: 0xf0 + 0x20 passes 0xff and stops there. Second: red 0xff at alpha 0x80 adds
    // 0x80. Third: alpha 0 adds nothing.
    addRow(row.data(), above.data(), 3, 255);
    EXPECT_EQ(row[0], 0x00ffffffu);
    EXPECT_EQ(row[1], 0x12800000u);
    EXPECT_EQ(row[2], 0xff102030u);
    std::vector<uint32_t> kept = {0x12345678, 0xabcdef01, 0x00000000, 0xffffffff, 0x7f7f7f7f};
    // Five pixels make one group of four and one left over, so both ways through the routine have
    // to keep the top byte.
    blendSolidRow(kept.data(), 5, 0xffffffff, 77);
    for (uint32_t p : kept)
        EXPECT_TRUE((p >> 24) == 0x12 || (p >> 24) == 0xab || (p >> 24) == 0 || (p >> 24) == 0xff ||
                    (p >> 24) == 0x7f);
}

TEST(PixelRows, OpaqueSpanIsTheLongestOpaqueRunOfEachRow) {
    // A rounded bar: soft corners, a transparent row, a row with a hole in the middle.
    const uint32_t o = 0xff102030, h = 0x80102030, t = 0;
    const std::vector<uint32_t> pixels = {t, h, o, o, o, h, t,  //
                                          h, o, o, o, o, o, h,  //
                                          t, t, t, t, t, t, t,  //
                                          o, o, t, o, o, o, t};
    const auto spans = opaqueSpans(pixels.data(), 7, 4);
    ASSERT_EQ(spans.size(), 4u);
    // The end is exclusive: 2 to 5 means columns 2, 3 and 4.
    EXPECT_EQ(spans[0].begin, 2);
    EXPECT_EQ(spans[0].end, 5);
    EXPECT_EQ(spans[1].begin, 1);
    EXPECT_EQ(spans[1].end, 6);
    EXPECT_EQ(spans[2].begin, spans[2].end);
    EXPECT_EQ(spans[2].inkBegin, spans[2].inkEnd);
    // The ink range runs from the first to the last pixel that is not clear, so it takes in the
    // soft corners which the opaque span leaves out.
    EXPECT_EQ(spans[0].inkBegin, 1);
    EXPECT_EQ(spans[0].inkEnd, 6);
    EXPECT_EQ(spans[1].inkBegin, 0);
    EXPECT_EQ(spans[1].inkEnd, 7);
    // The hole at column 2 does not split the ink range, but it does split the opaque run: columns
    // 3 to 5 win over the shorter 0 to 1.
    EXPECT_EQ(spans[3].inkBegin, 0);
    EXPECT_EQ(spans[3].inkEnd, 6);
    // Zero marks a span of opaque pixels, or an empty one.
    for (const auto& span : spans)
        EXPECT_EQ(span.flat, 0u);

    // A translucent cover: a flat run longer than its opaque one is blended as a fill.
    const std::vector<uint32_t> cover = {t, h, h, h, h, o, o, h};
    const auto coverSpans = opaqueSpans(cover.data(), 8, 1);
    // The four equal translucent pixels beat the two opaque ones after them, and flat then carries
    // their colour.
    EXPECT_EQ(coverSpans[0].begin, 1);
    EXPECT_EQ(coverSpans[0].end, 5);
    EXPECT_EQ(coverSpans[0].flat, h);
    EXPECT_EQ(spans[3].begin, 3);
    EXPECT_EQ(spans[3].end, 6);
}

}  // namespace
