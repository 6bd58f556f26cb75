#pragma once

#include "engine/scene/LayerColor.h"

namespace game {

// The main menu's content: for now the opaque white colour layer the menu is built on; its buttons, bubbles,
// event listeners and version check are added on top of it.
class MenuLayer : public engine::LayerColor {
public:
    // Autoreleased; null when initialisation fails.
    static MenuLayer* create();
    bool init() override;

private:
    MenuLayer() = default;
};

}  // namespace game
