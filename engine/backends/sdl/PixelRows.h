#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// Row operations of the software compositor on 32-bit pixels (0xAARRGGBB; the destination is opaque and its
// top byte is kept). Blending rounds exactly: (s·a + d·(255 − a)) / 255 to the nearest.

// d = mix(d, colour, alpha) for n pixels: a translucent fill.
void blendSolidRow(uint32_t* d, int n, uint32_t colour, uint32_t alpha);
// Straight-alpha source over d, its alpha scaled by `alpha` (255: as it is).
void blendRow(uint32_t* d, const uint32_t* s, int n, uint32_t alpha);
// d + s · (source alpha · alpha / 255), saturated: additive blending.
void addRow(uint32_t* d, const uint32_t* s, int n, uint32_t alpha);

// What each row of a picture holds: its pixels that are not fully transparent lie in [inkBegin, inkEnd), and
// [begin, end) is its longest run of fully opaque pixels or, when that is longer, of one translucent pixel
// value repeated (`flat`, else 0; empty when the row has neither), so a draw skips the clear ends, copies the
// opaque run or blends the flat one as a fill, and blends only the rest pixel by pixel.
struct OpaqueSpan {
    uint16_t inkBegin = 0;
    uint16_t begin = 0;
    uint16_t end = 0;
    uint16_t inkEnd = 0;
    uint32_t flat = 0;
};
std::vector<OpaqueSpan> opaqueSpans(const uint32_t* pixels, int width, int height);

}  // namespace engine
