/*
 * Picks a readable title colour by comparing the relative luminance of text and background. Both
 * titleColourOn overloads end in the same ratio test.
 */
#include "util/TextContrast.h"

#include <algorithm>
#include <cmath>

namespace game::text_contrast {

namespace {

float channel(uint8_t value) {
    const float c = static_cast<float>(value) / 255.0f;
    // Undoes the sRGB curve, which is linear near black.
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

float luminance(engine::Color8 c) {
    return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b);
}

}  // namespace

float ratio(engine::Color8 a, engine::Color8 b) {
    const float la = luminance(a), lb = luminance(b);
    // Argument order does not matter; black against white gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

engine::Color8 titleColourOn(engine::Color8 background) {
    const engine::Color8 white = engine::Color8::white();
    return ratio(white, background) >= kMinimum ? white : kDarkTitle;
}

engine::Color8 titleColourOn(engine::ColorF background) {
    // Clamping comes first: 1.2 would otherwise become 306 and wrap to 50.
    auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return titleColourOn(engine::Color8(byte(background.r), byte(background.g), byte(background.b), 255));
}

}  // namespace game::text_contrast
