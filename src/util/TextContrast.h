#pragma once

#include "engine/base/Color.h"

namespace game {

// Text that reads on a coloured button: the contrast of two colours as WCAG 2 defines it (relative
// luminance of sRGB, (lighter + 0.05) / (darker + 0.05)), and the title colour for a background.
namespace text_contrast {

// The least contrast a title keeps against its button (WCAG's level for large text).
constexpr float kMinimum = 3.0f;
// The darker title colour: the game's text grey-brown.
constexpr engine::Color8 kDarkTitle{69, 64, 61, 255};

float ratio(engine::Color8 a, engine::Color8 b);
// White when white reaches kMinimum on the background (its alpha ignored), else kDarkTitle.
engine::Color8 titleColourOn(engine::Color8 background);
engine::Color8 titleColourOn(engine::ColorF background);

}  // namespace text_contrast

}  // namespace game
