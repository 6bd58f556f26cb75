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

// Where a picture is fully opaque: per row the longest run of opaque pixels, [begin, end) (empty when the row
// has none), so a draw copies that run and blends only the rest.
struct OpaqueSpan {
    uint16_t begin = 0;
    uint16_t end = 0;
};
std::vector<OpaqueSpan> opaqueSpans(const uint32_t* pixels, int width, int height);

}  // namespace engine
