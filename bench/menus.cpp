// The screens around the level, with SDL's software renderer at 640 × 1136.
//
// Building the main menu scene (its layer with background, logo, five tinted buttons, three bubbles, the
// pulse and the event listeners; the version check is done for this build, so no request goes out), against
// the baseline BM_BackgroundSceneBuild: a scene holding only the menu's white layer and background picture.
//
// One frame of the level list of the mode with the most levels, scrolled by one full screen per frame (update
// and draw, every row rebuilt or reused), against the baseline BM_LevelListStillFrame: the same list drawn
// without scrolling; and that still frame against the floor BM_WhiteLayerFrame, a frame holding only an
// opaque white layer.
#include <benchmark/benchmark.h>

#include <string>

#include "app/AppDelegate.h"
#include "app/MenuScene.h"
#include "data/GameData.h"
#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/backends/sdl/OffscreenView.h"
#include "engine/core/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/UserDefault.h"
#include "menus/LevelsLayer.h"
#include "support/BusyFrame.h"
#include "support/DrawingEngine.h"
#include "util/RatedKey.h"

namespace {

using namespace engine;

constexpr double kFrame = 1.0 / 60.0;

void prepareEngine() {
    bench_support::prepareDrawingEngine();
    UserDefault::getInstance()->setStringForKey(game::ratedKey(), "1.23");
    game::GameData::destroyInstance();
    game::GameData::getInstance()->preLoadLocalData();
    game::AppDelegate::registerSceneRoutes();
}

// One scene built and entered per iteration; the previous one is replaced and freed in the step.
template <typename Build>
void runBuilds(benchmark::State& state, Build build) {
    prepareEngine();
    Director::getInstance()->runWithScene(build());
    HeadlessBackend::step(kFrame);
    for (auto _ : state) {
        Director::getInstance()->replaceScene(build());
        HeadlessBackend::step(kFrame);
    }
}

void BM_MenuSceneBuild(benchmark::State& state) {
    runBuilds(state, [] { return static_cast<Scene*>(game::MenuScene::create()); });
}
BENCHMARK(BM_MenuSceneBuild)->Unit(benchmark::kMicrosecond);

void BM_BackgroundSceneBuild(benchmark::State& state) {
    runBuilds(state, [] {
        Scene* scene = Scene::create();
        LayerColor* layer = LayerColor::create(Color8::white());
        Sprite* background = Sprite::create("menu_bg.png");
        background->setPosition(320, 568);
        layer->addChild(background);
        scene->addChild(layer);
        return scene;
    });
}
BENCHMARK(BM_BackgroundSceneBuild)->Unit(benchmark::kMicrosecond);

// The level list of the mode with the most levels, entered and drawn once. Null when the catalogue is
// missing.
game::LevelsLayer* buildLongestList() {
    prepareEngine();
    game::GameData* data = game::GameData::getInstance();
    int longest = -1;
    size_t most = 0;
    for (int index = 0; index < game::kGameModeCount; ++index) {
        const size_t levels = data->getModeMap(index).get("levels").asVector().size();
        if (levels > most) most = levels, longest = index;
    }
    if (longest < 0) return nullptr;
    Scene* scene = game::LevelsLayer::scene(static_cast<game::GameMode>(game::kFirstGameMode + longest));
    auto* list = dynamic_cast<game::LevelsLayer*>(scene->getChildren().at(0));
    Director::getInstance()->runWithScene(scene);
    HeadlessBackend::step(kFrame);
    OffscreenView::render();
    return list;
}

void BM_LevelListScrollFrame(benchmark::State& state) {
    game::LevelsLayer* list = buildLongestList();
    if (!list) {
        state.SkipWithError("no catalogue: run from the repository root");
        return;
    }
    TableView* table = list->getTableView();
    const float screen = table->getViewSize().height;
    for (auto _ : state) {
        Point offset = table->getContentOffset();
        offset.y += screen;
        // Past the bottom: back to the top.
        if (offset.y > table->maxContainerOffset().y) offset = table->minContainerOffset();
        table->setContentOffset(offset);
        HeadlessBackend::step(kFrame);
        OffscreenView::render();
    }
    state.counters["rows"] = static_cast<double>(table->numberOfCells());
}
BENCHMARK(BM_LevelListScrollFrame)->Unit(benchmark::kMillisecond);

void BM_LevelListStillFrame(benchmark::State& state) {
    if (!buildLongestList()) {
        state.SkipWithError("no catalogue: run from the repository root");
        return;
    }
    for (auto _ : state) {
        HeadlessBackend::step(kFrame);
        OffscreenView::render();
    }
}
BENCHMARK(BM_LevelListStillFrame)->Unit(benchmark::kMillisecond);

void BM_WhiteLayerFrame(benchmark::State& state) {
    bench_support::runWhiteLayerFrames(state);
}
BENCHMARK(BM_WhiteLayerFrame)->Unit(benchmark::kMillisecond);

}  // namespace
