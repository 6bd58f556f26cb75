#pragma once

#include <vector>

#include "engine/scene/Layer.h"
#include "menus/BubbleDrift.h"
#include "util/GameMode.h"

namespace engine {
class Menu;
class Ref;
class Scene;
}  // namespace engine

namespace game {

class MenuItemImageTitle;

// Mode selection: the six modes as a column of buttons in their colours, a back button to the main menu and
// the drifting bubbles. A mode opens once every level of the mode before it is finished; the first is always
// open. Choosing a mode opens its level list.
class ModesLayer : public engine::Layer {
public:
    static constexpr int kBackTag = 100;
    static constexpr float kModeGap = 30;

    // A new plain scene holding a new mode selection.
    static engine::Scene* scene();
    static ModesLayer* create();
    bool init() override;

    void menuClicked(engine::Ref* sender);
    void createBezierBubleRandom() { bubbles_.createBezierBubleRandom(this); }

    engine::Menu* getBackMenu() const { return backMenu_; }
    const BubbleDrift& getBubbles() const { return bubbles_; }

private:
    template <typename T>
    friend T* engine::createAutoreleased();
    ModesLayer() = default;

    BubbleDrift bubbles_;
    engine::Menu* backMenu_ = nullptr;
};

}  // namespace game
