/*
 * Holds two replaceable scene builders and calls the matching one whenever a screen is requested.
 * The setters must run before the first request; until then, and again after clear, requests log
 * an error and give null.
 */
#include "util/SceneRoutes.h"

#include "engine/base/Log.h"

namespace game {

namespace {
// A function-local static is constructed on first use, so registering a builder does not depend on
// the initialisation order of other files.
SceneRoutes::SceneBuilder& menuBuilder() {
    static SceneRoutes::SceneBuilder builder;
    return builder;
}
SceneRoutes::ModeSceneBuilder& levelListBuilder() {
    static SceneRoutes::ModeSceneBuilder builder;
    return builder;
}
}  // namespace

void SceneRoutes::setMenuSceneBuilder(SceneBuilder builder) {
    menuBuilder() = std::move(builder);
}

void SceneRoutes::setLevelListSceneBuilder(ModeSceneBuilder builder) {
    levelListBuilder() = std::move(builder);
}

void SceneRoutes::clear() {
    menuBuilder() = nullptr;
    levelListBuilder() = nullptr;
}

engine::Scene* SceneRoutes::menuScene() {
    // Calling an empty std::function would throw, so an unregistered builder is caught here.
    if (!menuBuilder()) {
        engine::log("error! no menu scene is registered");
        return nullptr;
    }
    return menuBuilder()();
}

engine::Scene* SceneRoutes::levelListScene(GameMode mode) {
    if (!levelListBuilder()) {
        engine::log("error! no level list scene is registered");
        return nullptr;
    }
    return levelListBuilder()(mode);
}

}  // namespace game
