#pragma once

#include "engine/ui/MenuItem.h"

namespace engine {
class Menu;
class Node;
}  // namespace engine

namespace game {

// What mode selection and the level list share behind their content: "menu_bg.png" centred on the visible
// size (z-order 0, the visible origin not added) and the "play_back.png" button with the given tag in a menu
// at the visible area's upper-left corner (vo.x + 50, vo.y + height − 60, z-order 1). Returns that menu.
engine::Menu* addMenuBackdrop(engine::Node* screen, int backTag, const engine::MenuCallback& onBack);

}  // namespace game
