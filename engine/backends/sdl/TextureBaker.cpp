/*
 * Turns a picture into the exact pixels it will show at one size, flip and draw colour, and
 * generates disc pictures. Baking resizes, mirrors and multiplies by the colour, then brings
 * premultiplied results into straight alpha plus an optional additive layer, and last looks at the
 * alphas to tell whether blending, or drawing at all, is needed. Pixels are handled as 32-bit
 * words with alpha in the top byte, then red, green and blue.
 */
#include "engine/backends/sdl/TextureBaker.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Both surfaces wrap the images' own memory, so the stretch writes straight into `out` and freeing
// the surfaces leaves the pixels alone. Premultiplied input keeps the colour of transparent pixels
// from bleeding into the edges.
Image resized(const Image& premultiplied, int width, int height) {
    Image out(width, height);
    out.setPremultiplied(true);
    SDL_Surface* src = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint32_t*>(premultiplied.data()), premultiplied.width(), premultiplied.height(), 32,
        premultiplied.width() * 4, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormatFrom(out.data(), width, height, 32, width * 4,
                                                          SDL_PIXELFORMAT_ARGB8888);
    if (src && dst) SDL_SoftStretchLinear(src, nullptr, dst, nullptr);
    SDL_FreeSurface(src);
    SDL_FreeSurface(dst);
    return out;
}

void mirror(Image& image, bool flipX, bool flipY) {
    if (flipX) {
        for (int y = 0; y < image.height(); ++y)
            std::reverse(image.row(y), image.row(y) + image.width());
    }
    if (flipY) {
        // Stops at half the height, or the rows would be swapped back; with 5 rows, row 2 stays
        // where it is.
        for (int y = 0; y < image.height() / 2; ++y) {
            std::swap_ranges(image.row(y), image.row(y) + image.width(), image.row(image.height() - 1 - y));
        }
    }
}

void modulate(Image& image, Color8 colour) {
    if (colour == Color8::white()) return;
    // A premultiplied pixel's colour also scales with the opacity.
    const bool pre = image.isPremultiplied();
    // With colour (255, 255, 255, 128), a premultiplied white opaque pixel becomes 128 in all four
    // channels, while a straight one keeps 255 in its colours and only its alpha drops to 128.
    const uint32_t r = pre ? mulDiv255(colour.r, colour.a) : colour.r;
    const uint32_t g = pre ? mulDiv255(colour.g, colour.a) : colour.g;
    const uint32_t b = pre ? mulDiv255(colour.b, colour.a) : colour.b;
    uint32_t* w = image.data();
    const size_t n = image.byteSize() / 4;
    for (size_t i = 0; i < n; ++i) {
        const uint32_t p = w[i];
        w[i] = mulDiv255(p >> 24, colour.a) << 24 | mulDiv255((p >> 16) & 0xff, r) << 16 |
               mulDiv255((p >> 8) & 0xff, g) << 8 | mulDiv255(p & 0xff, b);
    }
}

// Splits premultiplied pixels into straight pixels and the excess colour above alpha.
void split(const Image& pre, BakedPixels& out) {
    out.straight = Image(pre.width(), pre.height());
    bool anyExcess = false;
    // Opaque black adds nothing in an additive copy, so pixels without excess can keep this value.
    Image excess(pre.width(), pre.height(), 0xff000000);
    const size_t n = pre.byteSize() / 4;
    const uint32_t* in = pre.data();
    uint32_t* st = out.straight.data();
    uint32_t* ex = excess.data();
    for (size_t i = 0; i < n; ++i) {
        const uint32_t p = in[i];
        const uint32_t a = p >> 24;
        uint32_t channels[3] = {(p >> 16) & 0xff, (p >> 8) & 0xff, p & 0xff};
        uint32_t straight[3] = {0, 0, 0};
        uint32_t over[3] = {0, 0, 0};
        for (int c = 0; c < 3; ++c) {
            // A channel of 150 at alpha 100 keeps 100, which becomes straight 255, and puts 50
            // into the excess. At alpha 0 the whole channel is excess, and the division is
            // skipped. Adding a / 2 rounds to nearest.
            const uint32_t kept = std::min(channels[c], a);
            over[c] = channels[c] - kept;
            straight[c] = a == 0 ? 0 : (kept * 255 + a / 2) / a;
        }
        st[i] = a << 24 | straight[0] << 16 | straight[1] << 8 | straight[2];
        if (over[0] | over[1] | over[2]) {
            anyExcess = true;
            ex[i] = 0xff000000 | over[0] << 16 | over[1] << 8 | over[2];
        }
    }
    if (anyExcess) out.excess = std::move(excess);
}

void classify(BakedPixels& out) {
    bool opaque = true, invisible = true;
    const uint32_t* w = out.straight.data();
    const size_t n = out.straight.byteSize() / 4;
    for (size_t i = 0; i < n && (opaque || invisible); ++i) {
        const uint32_t a = w[i] >> 24;
        opaque = opaque && a == 0xff;
        invisible = invisible && a == 0;
    }
    out.opaque = opaque;
    // A pixel with alpha 0 can still add light through the excess, so split must have run before
    // this test.
    out.invisible = invisible && out.excess.empty();
}

}  // namespace

BakedPixels bakePixels(const Image& source, int width, int height, Color8 colour, bool flipX, bool flipY) {
    BakedPixels out;
    Image work;
    // A source already at the right size is copied in its own alpha form, so a straight one skips
    // split and has no excess.
    if (width != source.width() || height != source.height()) {
        work = resized(source.premultiplied(), width, height);
    } else {
        work = source;
    }
    mirror(work, flipX, flipY);
    modulate(work, colour);
    if (work.isPremultiplied()) {
        split(work, out);
    } else {
        out.straight = std::move(work);
    }
    classify(out);
    return out;
}

Image discPixels(float radius, Color8 colour) {
    // The side is odd so that the centre falls on the middle of a pixel, with a margin for the
    // soft edge: radius 10 gives 23, centre 11.5.
    const int side = 2 * static_cast<int>(std::ceil(radius + 1)) + 1;
    Image image(side, side);
    const float centre = static_cast<float>(side) / 2;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const float d =
                std::hypot(static_cast<float>(x) + 0.5f - centre, static_cast<float>(y) + 0.5f - centre);
            // Coverage falls from 1 to 0 over one pixel around the edge: for radius 10 it is full
            // up to distance 9.5, half at 10 and none from 10.5.
            const float coverage = std::clamp(radius - d + 0.5f, 0.0f, 1.0f);
            const auto a = static_cast<uint8_t>(std::lround(coverage * static_cast<float>(colour.a)));
            if (a) image.setPixel(x, y, {colour.r, colour.g, colour.b, a});
        }
    }
    return image;
}

}  // namespace engine
