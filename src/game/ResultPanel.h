#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Variant.h"

namespace engine {
class Label;
class LayerColor;
class Menu;
class Ref;
class Sprite;
}  // namespace engine

namespace game {

class Star;

// The panel both result screens share, built into the screen's layer: a touch blocker over the whole screen,
// a transparent container that is scaled in, the panel picture "gf_bg.png" at the centre, the level cell,
// the title line, the player's total and the home button (tag 0) beside the screen's own second button
// (tag 1).
struct ResultPanel {
    static constexpr const char* kFont = "Verdana-Thin";

    // Step 1 and 2: the blocker on `layer` and the container. Then the panel picture.
    void begin(engine::LayerColor* layer);
    // The level cell, title, total and the buttons, in this order.
    void finish(const std::string& secondButton, const std::function<void(engine::Ref*)>& clicked);
    // Shows the level record's "id" + 1 in the level cell in font 42, scaled down where it would not fit
    // inside the circle.
    void showLevelNumber(const engine::VariantMap& level);
    // Scales the container in (0.5 → 1 in 0.3 s, times fitScale), then calls fadeIn; then, one time in
    // three, an advert.
    void present(const std::function<void()>& fadeIn);
    // The panel and its top star reach kReachAboveCentre above the screen's centre, and the game's top bar
    // takes kTopBarRoom at the top: on screens shorter than 9:16 (2:3) the panel is scaled down to stay
    // clear of the top bar, else 1.
    static float fitScale();
    static constexpr float kReachAboveCentre = 375;  // the top star's centre 300 up, half its 150 height
    static constexpr float kTopBarRoom = 193;        // what clears it at the design height of 1136
    // The screen's menuClicked: the button sound and "index:%d", then home (tag 0) to a new menu scene or
    // the screen's own second button (tag 1).
    static void buttonClicked(engine::Ref* item, const std::function<void()>& second);
    // The idioms button (tag 2) under the panel picture, clear of the panel's own elements: opens the idiom
    // card over the screen with the idioms that `idioms` gives at the moment of the tap.
    void addIdiomsButton(engine::LayerColor* layer, const std::function<std::vector<std::string>()>& idioms);
    // Every idiom of a level record, in the record's order.
    static std::vector<std::string> levelIdioms(const engine::VariantMap& level);
    // A centred label of the panel in `colour`, breaking lines without spaces.
    static engine::Label* label(const std::string& text, float size, engine::Color8 colour);

    engine::LayerColor* container = nullptr;
    engine::Sprite* background = nullptr;
    Star* levelCell = nullptr;
    engine::Label* titleLabel = nullptr;
    engine::Label* totalLabel = nullptr;
    engine::Menu* menu = nullptr;
    engine::Menu* idiomsMenu = nullptr;
    bool tapStarted = false;
    // Position of the panel picture.
    engine::Point centre;
};

}  // namespace game
