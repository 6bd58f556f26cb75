/*
 * Keeps two scene builders and runs them on request. Registration must come before the first
 * request, and registering again replaces the earlier builder.
 */
#include "util/SceneRoutes.h"

#include "engine/base/Fail.h"
#include "engine/base/Log.h"

namespace game {

namespace {
// Returned by reference, so setting, clearing and calling share one object.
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
    // Calling an empty std::function would throw, so the guard must come first.
    FAIL_COND_RETURN(!menuBuilder(), nullptr, "error! no menu scene is registered");
    // The first parentheses fetch the builder, the second run it.
    return menuBuilder()();
}

engine::Scene* SceneRoutes::levelListScene(GameMode mode) {
    FAIL_COND_RETURN(!levelListBuilder(), nullptr, "error! no level list scene is registered");
    return levelListBuilder()(mode);
}

}  // namespace game
