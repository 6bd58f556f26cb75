#pragma once

#include "engine/scene/Scene.h"

namespace game {

class MenuLayer;

// The main menu's scene: one MenuLayer as its only child, kept so that the scene can reach it. Built anew
// every time the player returns to the menu.
class MenuScene : public engine::Scene {
public:
    // Autoreleased; null when the scene or its layer cannot be initialised.
    static MenuScene* create();
    // Resumes the music when it is switched on and nothing plays, then adds the menu layer.
    bool init() override;

    MenuLayer* getMenuLayer() const { return menuLayer_; }

private:
    template <typename T>
    friend T* engine::createAutoreleased();
    MenuScene() = default;

    MenuLayer* menuLayer_ = nullptr;
};

}  // namespace game
