/*
 * Checks that scenes are requested through builders registered at run time, and that a request
 * without a builder gives null and one error line. Passing nullptr unregisters a builder, which
 * the test does first to start from a known state.
 */
#include "util/SceneRoutes.h"

#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"

namespace {

TEST(SceneRoutes, BuildsThroughTheRegisteredBuildersAndSaysWhenThereIsNone) {
    engine::AutoreleasePool pool;
    engine::LogCapture log;
    game::SceneRoutes::setMenuSceneBuilder(nullptr);
    game::SceneRoutes::setLevelListSceneBuilder(nullptr);
    EXPECT_EQ(game::SceneRoutes::menuScene(), nullptr);
    EXPECT_EQ(game::SceneRoutes::levelListScene(game::GameModeCrazy), nullptr);
    EXPECT_EQ(log.countPrefix("error! no "), 2u);

    game::GameMode asked = game::GameModeNone;
    game::SceneRoutes::setMenuSceneBuilder([] { return engine::Scene::create(); });
    // Writes the requested mode into the local variable, proving that it is handed through.
    game::SceneRoutes::setLevelListSceneBuilder([&](game::GameMode mode) {
        asked = mode;
        return engine::Scene::create();
    });
    EXPECT_NE(game::SceneRoutes::menuScene(), nullptr);
    EXPECT_NE(game::SceneRoutes::levelListScene(game::GameModeCrazy), nullptr);
    EXPECT_EQ(asked, game::GameModeCrazy);
    // The registered builder refers to a local variable, so it must not stay registered after the
    // test returns.
    game::SceneRoutes::setMenuSceneBuilder(nullptr);
    game::SceneRoutes::setLevelListSceneBuilder(nullptr);
}

}  // namespace
