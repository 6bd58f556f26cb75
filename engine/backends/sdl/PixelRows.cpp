/*
 * Blends rows of 32-bit pixels whose alpha is in the top byte, and measures which stretch of each
 * picture row is opaque, evenly translucent or empty. The blending functions leave the
 * destination's top byte as it was. Where SSE2 is available, blendSolidRow() and blendRow() take
 * four pixels at a time and a scalar loop finishes the row. Both paths round alike, so a pixel's
 * result does not depend on which loop reached it.
 */
#include "engine/backends/sdl/PixelRows.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

namespace {

// (t + t / 256) / 256 on two channels packed at bits 0 and 16 (each t < 65536): t / 255 to the nearest once
// t carries its + 128.
inline uint32_t div255Pair(uint32_t t) {
    // The inner mask removes bits of the upper channel that the shift moves into the lower one. No
    // carry crosses between channels: the largest blend sum is 255 × 255 + 128 = 65153, and adding
    // 254 still stays below 65536.
    return ((t + ((t >> 8) & 0x00ff00ff)) >> 8) & 0x00ff00ff;
}

// Channels at bits 0 and 16 share one multiplication, and the one at bit 8 is done apart to leave
// room for 16-bit products. With s 200, d 100 and a 128, t is 38428 and the result 150.
inline uint32_t mixPixel(uint32_t s, uint32_t d, uint32_t a) {
    const uint32_t ia = 255 - a;
    const uint32_t rb = div255Pair((s & 0x00ff00ff) * a + (d & 0x00ff00ff) * ia + 0x00800080);
    const uint32_t g = div255Pair(((s >> 8) & 0xff) * a + ((d >> 8) & 0xff) * ia + 0x80);
    return (d & 0xff000000) | rb | g << 8;
}

// Multiplies two values of 0 to 255 as fractions of 255, rounded to the nearest: 128 and 128 give
// 64.
inline uint32_t mul255(uint32_t x, uint32_t y) {
    const uint32_t t = x * y + 128;
    return (t + (t >> 8)) >> 8;
}

#if defined(__SSE2__)
// Four pixels of 16-bit channels (two registers): (s·a + d·(255 − a) + 128) / 255 per channel.
inline __m128i mix16(__m128i s, __m128i d, __m128i a) {
    const __m128i ia = _mm_sub_epi16(_mm_set1_epi16(255), a);
    // The low 16 bits of the products are enough, because the two weights add up to 255 and the
    // sum stays within 65153. That can exceed 32767, so the high multiply below must be the
    // unsigned one.
    const __m128i t =
        _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(s, a), _mm_mullo_epi16(d, ia)), _mm_set1_epi16(128));
    // t · 257 / 65536 is t / 255 to the nearest once t carries its + 128.
    return _mm_mulhi_epu16(t, _mm_set1_epi16(257));
}

// Copies each pixel's fourth channel over all four of its lanes, so that one multiply weights
// every channel by that pixel's alpha.
inline __m128i alphaOf(__m128i pixels16) {
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(pixels16, _MM_SHUFFLE(3, 3, 3, 3)),
                               _MM_SHUFFLE(3, 3, 3, 3));
}
#endif

}  // namespace

// alpha must be 0 to 255 and is the only weight; the top byte of colour has no effect.
void blendSolidRow(uint32_t* d, int n, uint32_t colour, uint32_t alpha) {
    if (alpha == 0) return;
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i a = _mm_set1_epi16(static_cast<short>(alpha));
    const __m128i c = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(colour)), zero);
    const __m128i keep = _mm_set1_epi32(static_cast<int>(0xff000000));
    // With n = 10 this runs twice and leaves pixels 8 and 9 to the scalar loop.
    for (; i + 4 <= n; i += 4) {
        const __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        const __m128i lo = mix16(c, _mm_unpacklo_epi8(dst, zero), a);
        const __m128i hi = mix16(c, _mm_unpackhi_epi8(dst, zero), a);
        const __m128i out =
            _mm_or_si128(_mm_andnot_si128(keep, _mm_packus_epi16(lo, hi)), _mm_and_si128(keep, dst));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), out);
    }
#endif
    for (; i < n; ++i)
        d[i] = mixPixel(colour, d[i], alpha);
}

// The source colours are not premultiplied: each is weighted by its pixel's own alpha scaled by
// the row's alpha.
void blendRow(uint32_t* d, const uint32_t* s, int n, uint32_t alpha) {
    if (alpha == 0) return;
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i scale = _mm_set1_epi16(static_cast<short>(alpha));
    const __m128i keep = _mm_set1_epi32(static_cast<int>(0xff000000));
    const __m128i full = _mm_set1_epi32(255);
    for (; i + 4 <= n; i += 4) {
        const __m128i src = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        const __m128i srcAlpha = _mm_srli_epi32(src, 24);
        const int none = _mm_movemask_epi8(_mm_cmpeq_epi32(srcAlpha, zero));
        // Four fully transparent pixels change nothing, so the destination is not even read.
        if (none == 0xffff) continue;
        const __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        // At full weight the blend would return the source colour exactly, so copying gives the
        // same result.
        if (alpha == 255 && _mm_movemask_epi8(_mm_cmpeq_epi32(srcAlpha, full)) == 0xffff) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i),
                             _mm_or_si128(_mm_andnot_si128(keep, src), _mm_and_si128(keep, dst)));
            continue;
        }
        __m128i sLo = _mm_unpacklo_epi8(src, zero), sHi = _mm_unpackhi_epi8(src, zero);
        __m128i aLo = alphaOf(sLo), aHi = alphaOf(sHi);
        if (alpha != 255) {
            // a · alpha / 255 to the nearest, in 16 bits.
            aLo = _mm_add_epi16(_mm_mullo_epi16(aLo, scale), _mm_set1_epi16(128));
            aLo = _mm_srli_epi16(_mm_add_epi16(aLo, _mm_srli_epi16(aLo, 8)), 8);
            aHi = _mm_add_epi16(_mm_mullo_epi16(aHi, scale), _mm_set1_epi16(128));
            aHi = _mm_srli_epi16(_mm_add_epi16(aHi, _mm_srli_epi16(aHi, 8)), 8);
        }
        const __m128i lo = mix16(sLo, _mm_unpacklo_epi8(dst, zero), aLo);
        const __m128i hi = mix16(sHi, _mm_unpackhi_epi8(dst, zero), aHi);
        const __m128i out =
            _mm_or_si128(_mm_andnot_si128(keep, _mm_packus_epi16(lo, hi)), _mm_and_si128(keep, dst));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), out);
    }
#endif
    for (; i < n; ++i) {
        const uint32_t a = alpha == 255 ? s[i] >> 24 : mul255(s[i] >> 24, alpha);
        if (a == 0) continue;
        d[i] = a == 255 ? (d[i] & 0xff000000) | (s[i] & 0x00ffffff) : mixPixel(s[i], d[i], a);
    }
}

// Unlike blending, the destination keeps its full weight and the weighted source is added to it.
// An alpha of 0 needs no early return, since every pixel's a is then 0.
void addRow(uint32_t* d, const uint32_t* s, int n, uint32_t alpha) {
    for (int i = 0; i < n; ++i) {
        const uint32_t a = mul255(s[i] >> 24, alpha);
        if (a == 0) continue;
        uint32_t out = d[i] & 0xff000000;
        for (int shift = 0; shift < 24; shift += 8) {
            const uint32_t sum = ((d[i] >> shift) & 0xff) + mul255((s[i] >> shift) & 0xff, a);
            // Capped because 200 + 100 = 300 would otherwise spill into the next channel.
            out |= std::min<uint32_t>(sum, 255) << shift;
        }
        d[i] = out;
    }
}

// Expects rows of exactly width pixels without padding, and a width that fits in 16 bits. For a
// row of alphas 0, 0, 255, 255, 128, 128, 128, 0 with one colour in the 128s, the ink is 2 to 7,
// and the flat run 4 to 7 beats the opaque run 2 to 4. End positions are exclusive.
std::vector<OpaqueSpan> opaqueSpans(const uint32_t* pixels, int width, int height) {
    std::vector<OpaqueSpan> spans(static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        const uint32_t* row = pixels + static_cast<size_t>(y) * static_cast<size_t>(width);
        int bestBegin = 0, bestLength = 0;
        for (int x = 0; x < width;) {
            if (row[x] >> 24 != 0xff) {
                ++x;
                continue;
            }
            const int begin = x;
            while (x < width && row[x] >> 24 == 0xff)
                ++x;
            // The strict comparison keeps the leftmost of equally long runs.
            if (x - begin > bestLength) bestBegin = begin, bestLength = x - begin;
        }
        int inkBegin = 0, inkEnd = width;
        // In a wholly transparent row this reaches width, and the second loop then stops at once,
        // leaving both ends at width.
        while (inkBegin < width && row[inkBegin] >> 24 == 0)
            ++inkBegin;
        while (inkEnd > inkBegin && row[inkEnd - 1] >> 24 == 0)
            --inkEnd;
        // The longest run of one translucent value.
        int flatBegin = 0, flatLength = 0;
        for (int x = 0; x < width;) {
            const uint32_t value = row[x];
            const int begin = x;
            while (x < width && row[x] == value)
                ++x;
            const uint32_t alpha = value >> 24;
            if (alpha != 0 && alpha != 0xff && x - begin > flatLength)
                flatBegin = begin, flatLength = x - begin;
        }
        uint32_t flat = 0;
        // A tie goes to the opaque run. flat stays 0 for that one, and a translucent value cannot
        // be 0 because its alpha is not.
        if (flatLength > bestLength) {
            bestBegin = flatBegin, bestLength = flatLength;
            flat = row[flatBegin];
        }
        // Happens only in a wholly transparent row. Moving the empty span to the ink's start keeps
        // the four positions in ascending order.
        if (bestLength == 0) bestBegin = inkBegin;
        spans[static_cast<size_t>(y)] = {static_cast<uint16_t>(inkBegin), static_cast<uint16_t>(bestBegin),
                                         static_cast<uint16_t>(bestBegin + bestLength),
                                         static_cast<uint16_t>(inkEnd), flat};
    }
    return spans;
}

}  // namespace engine
