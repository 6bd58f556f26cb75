#pragma once

#include <string>

#include "engine/base/Color.h"
#include "engine/ui/MenuItem.h"

namespace engine {
class Label;
class MenuItemSprite;
}  // namespace engine

namespace player::overlay_style {

// Flat and friendly, like the game: a cream card with dark grey-brown text over a dimmed screen, buttons in
// the game's accent colours.
inline constexpr engine::Color8 kDim(40, 34, 30, 150);
inline constexpr engine::Color8 kCard(255, 252, 246);
inline constexpr engine::Color8 kCardEdge(226, 216, 202);
inline constexpr engine::Color8 kInk(69, 64, 61);
inline constexpr engine::Color8 kSoftInk(130, 122, 116);
inline constexpr engine::Color8 kTrack(236, 229, 219);
inline constexpr engine::Color8 kBlue(75, 191, 234);
inline constexpr engine::Color8 kGreen(110, 200, 120);
inline constexpr engine::Color8 kCoral(255, 120, 102);
inline constexpr engine::Color8 kGrey(176, 168, 160);
inline constexpr engine::Color8 kViolet(163, 145, 230);

inline constexpr const char* kBoldFont = "Verdana-Bold";
inline constexpr const char* kFont = "arial";

inline constexpr float kCardWidth = 520;
inline constexpr float kCardRadius = 28;
inline constexpr float kButtonWidth = 200;
inline constexpr float kButtonHeight = 80;
inline constexpr float kButtonGap = 28;

engine::Label* label(const std::string& text, const char* font, float size, engine::Color8 colour);

// A rounded button with a white title on `colour` and a darker ledge below; pressed, it sinks onto the ledge.
// Named `name`, so scripts can find it in the scene dump.
engine::MenuItemSprite* button(const std::string& name, const std::string& title, engine::Color8 colour,
                               const engine::MenuCallback& callback);

// The colour a little darker, for ledges and edges.
engine::Color8 darker(engine::Color8 colour, float factor = 0.8f);

}  // namespace player::overlay_style
