#pragma once

#include <functional>

#include "engine/scene/Scene.h"
#include "util/GameMode.h"

namespace game {

// Builders of the screens that a lower layer of the game leads to but may not include: the game screen's back
// and home buttons lead to the main menu (app/) and the level list (menus/), mode selection's back button to
// the main menu. The application registers the builders at start-up (AppDelegate::registerSceneRoutes); a
// screen asks for the scene here and hands it to the director.
class SceneRoutes {
public:
    using SceneBuilder = std::function<engine::Scene*()>;
    using ModeSceneBuilder = std::function<engine::Scene*(GameMode)>;

    static void setMenuSceneBuilder(SceneBuilder builder);
    static void setLevelListSceneBuilder(ModeSceneBuilder builder);
    // Forgets every builder, as before start-up.
    static void clear();

    // A new scene, or null with one "error!" line when no builder is registered.
    static engine::Scene* menuScene();
    static engine::Scene* levelListScene(GameMode mode);
};

}  // namespace game
