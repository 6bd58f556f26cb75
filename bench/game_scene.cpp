// One frame of the game scene of a 4 × 6 level (board of 24 tinted cells with their characters, answer slots,
// top bar with the time bar, back and corner buttons, the first-play guide moving), drawn by SDL's software
// renderer at 640 × 1136: update and draw, the update alone, and as the floor the same frame size holding
// only the opaque white layer the game screen is built on. The level clock is stopped so the board stays.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "board/StarMatrix.h"
#include "data/GameData.h"
#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/backends/sdl/OffscreenView.h"
#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "game/GameLayer.h"

namespace {

using namespace engine;

constexpr double kFrame = 1.0 / 60.0;

void prepareEngine() {
    Director::getInstance()->reset();
    Random::shared().seed(7);
    FileUtils& files = FileUtils::getInstance();
    files.setSearchPaths({"res", "common", "buy", "music", "words"});
    static const std::string dataDir = [] {
        char pattern[] = "/tmp/bench-game-XXXXXX";
        return std::string(mkdtemp(pattern)) + "/";
    }();
    files.setWritablePath(dataDir);
    UserDefault::getInstance()->reload();
    HeadlessBackend::init(640, 1136);
    OffscreenView::open();
}

// The game scene of the first 4 × 6 level, run for two seconds so the guide moves and every picture is baked.
// False when the board could not be built (the resources were not found).
bool buildGameScene() {
    prepareEngine();
    game::GameData::destroyInstance();
    game::GameData::getInstance()->preLoadLocalData();
    Scene* scene = game::GameLayer::scene();
    game::GameLayer* layer = game::GameLayer::getInstance();
    VariantMap none;
    layer->setGameMode(game::GameModeUltimatePK, none);
    Director::getInstance()->runWithScene(scene);
    layer->stopTimer();
    for (int i = 0; i < 120; ++i) {
        HeadlessBackend::step(kFrame);
        OffscreenView::render();
    }
    return layer->getStarMatrix() && layer->getStarMatrix()->getLeftBlocks().size() == 24;
}

void BM_GameSceneFrame(benchmark::State& state) {
    if (!buildGameScene()) state.SkipWithError("no 4 x 6 board: run from the repository root");
    for (auto _ : state) {
        HeadlessBackend::step(kFrame);
        OffscreenView::render();
    }
}
BENCHMARK(BM_GameSceneFrame)->Unit(benchmark::kMillisecond);

void BM_GameSceneUpdateOnly(benchmark::State& state) {
    if (!buildGameScene()) state.SkipWithError("no 4 x 6 board: run from the repository root");
    for (auto _ : state)
        HeadlessBackend::step(kFrame);
}
BENCHMARK(BM_GameSceneUpdateOnly)->Unit(benchmark::kMicrosecond);

void BM_WhiteLayerFrame(benchmark::State& state) {
    prepareEngine();
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color8::white()));
    Director::getInstance()->runWithScene(scene);
    for (auto _ : state) {
        HeadlessBackend::step(kFrame);
        OffscreenView::render();
    }
}
BENCHMARK(BM_WhiteLayerFrame)->Unit(benchmark::kMillisecond);

}  // namespace
