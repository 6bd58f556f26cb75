#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/base/Color.h"

namespace engine {

// A picture's pixels in memory: 32-bit words with alpha in the top byte, then red, green, blue (the layout
// SDL calls ARGB8888), rows from top to bottom. Colour values are straight unless the image says it is
// premultiplied; premultiplied images may hold colour above their alpha (a tint with translucent colour makes
// such pixels, and premultiplied blending adds them to what lies below).
class Image {
public:
    Image() = default;
    Image(int width, int height, uint32_t fill = 0);

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ <= 0 || height_ <= 0; }
    bool isPremultiplied() const { return premultiplied_; }
    void setPremultiplied(bool premultiplied) { premultiplied_ = premultiplied; }

    uint32_t* row(int y) { return words_.data() + static_cast<size_t>(y) * static_cast<size_t>(width_); }
    const uint32_t* row(int y) const {
        return words_.data() + static_cast<size_t>(y) * static_cast<size_t>(width_);
    }
    uint32_t* data() { return words_.data(); }
    const uint32_t* data() const { return words_.data(); }
    size_t byteSize() const { return words_.size() * sizeof(uint32_t); }

    Color8 pixel(int x, int y) const { return unpack(row(y)[x]); }
    void setPixel(int x, int y, Color8 colour) { row(y)[x] = pack(colour); }
    // True when every alpha is 255, so the picture can be copied without blending.
    bool isOpaque() const;

    // The same picture with premultiplied colour (a copy when this one is straight).
    Image premultiplied() const;
    // Each premultiplied pixel multiplied channel by channel by colour, alpha included: transparent stays
    // transparent, and the result is premultiplied.
    Image multipliedBy(ColorF colour) const;

    static constexpr uint32_t pack(Color8 c) {
        return static_cast<uint32_t>(c.a) << 24 | static_cast<uint32_t>(c.r) << 16 |
               static_cast<uint32_t>(c.g) << 8 | c.b;
    }
    static constexpr Color8 unpack(uint32_t w) {
        return {static_cast<uint8_t>(w >> 16), static_cast<uint8_t>(w >> 8), static_cast<uint8_t>(w),
                static_cast<uint8_t>(w >> 24)};
    }

private:
    int width_ = 0;
    int height_ = 0;
    bool premultiplied_ = false;
    std::vector<uint32_t> words_;
};

// Rounded v·f / 255 for bytes v and f, exact for all inputs.
constexpr uint32_t mulDiv255(uint32_t v, uint32_t f) {
    const uint32_t t = v * f + 128;
    return (t + (t >> 8)) >> 8;
}

}  // namespace engine
