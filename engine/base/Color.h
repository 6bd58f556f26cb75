#pragma once

#include <cstdint>

namespace engine {

// A colour with byte components 0 to 255.
struct Color8 {
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;
    uint8_t a = 255;

    constexpr Color8() = default;
    constexpr Color8(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha = 255)
        : r(red), g(green), b(blue), a(alpha) {}
    constexpr bool operator==(const Color8& o) const = default;

    static constexpr Color8 white() { return {255, 255, 255, 255}; }
    static constexpr Color8 black() { return {0, 0, 0, 255}; }
};

// A colour with float components 0 to 1.
struct ColorF {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    constexpr ColorF() = default;
    constexpr ColorF(float red, float green, float blue, float alpha = 1)
        : r(red), g(green), b(blue), a(alpha) {}
    // Each byte component divided by 255.
    constexpr explicit ColorF(Color8 c) : ColorF(c, c.a / 255.0f) {}
    // Red, green and blue of a byte colour with another alpha (what a node draws: its colour at its alpha).
    constexpr ColorF(Color8 c, float alpha) : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(alpha) {}
    constexpr bool operator==(const ColorF& o) const = default;

    // Components clamped to 0..1 and rounded to the nearest byte.
    constexpr Color8 toColor8() const { return {toByte(r), toByte(g), toByte(b), toByte(a)}; }

private:
    static constexpr uint8_t toByte(float v) {
        return static_cast<uint8_t>(v <= 0 ? 0 : v >= 1 ? 255 : v * 255.0f + 0.5f);
    }
};

}  // namespace engine
