/*
 * Builds pixel buffers and derives premultiplied and tinted copies, leaving the source image
 * unchanged. Tinting goes through premultiplied first, so both kinds of input end in the same
 * form.
 */
#include "engine/scene/Image.h"

namespace engine {

// Negative sizes become 0. Widening to size_t before multiplying keeps a large area from
// overflowing int.
Image::Image(int width, int height, uint32_t fill)
    : width_(width > 0 ? width : 0),
      height_(height > 0 ? height : 0),
      words_(static_cast<size_t>(width_) * static_cast<size_t>(height_), fill) {}

// An image without pixels counts as opaque.
bool Image::isOpaque() const {
    for (uint32_t w : words_) {
        if ((w >> 24) != 0xff) return false;
    }
    return true;
}

Image Image::premultiplied() const {
    Image out = *this;
    if (premultiplied_) return out;
    out.premultiplied_ = true;
    for (uint32_t& w : out.words_) {
        const uint32_t a = w >> 24;
        if (a == 0xff) continue;
        // At alpha 128 a red of 255 becomes 128, so 0x80ff0000 turns into 0x80800000. Alpha 0
        // clears the colour as well.
        w = a << 24 | mulDiv255((w >> 16) & 0xff, a) << 16 | mulDiv255((w >> 8) & 0xff, a) << 8 |
            mulDiv255(w & 0xff, a);
    }
    return out;
}

Image Image::multipliedBy(ColorF colour) const {
    Image out = premultiplied();
    const Color8 c = colour.toColor8();
    for (uint32_t& w : out.words_) {
        // Colour is not scaled by c.a: opaque white times (255, 255, 255, 128) gives 0x80ffffff,
        // with colour above its alpha.
        w = mulDiv255(w >> 24, c.a) << 24 | mulDiv255((w >> 16) & 0xff, c.r) << 16 |
            mulDiv255((w >> 8) & 0xff, c.g) << 8 | mulDiv255(w & 0xff, c.b);
    }
    return out;
}

}  // namespace engine
