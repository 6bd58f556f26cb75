// One frame of the game scene of a 4 × 6 level (board of 24 tinted cells with their characters, answer slots,
// top bar with the time bar, back and corner buttons, the full bottom bar with reset, sound and video
// buttons, the coin button with the balance and the titled hint button, the first-play guide moving), drawn
// by SDL's software renderer at 640 × 1136: update and draw, the update alone, the same scene without the
// bottom bar, coin and hint buttons (the baseline the bar's cost is measured against), and as the floor the
// same frame size holding only the opaque white layer the game screen is built on. The level clock is stopped
// so the board stays.
#include <benchmark/benchmark.h>

#include <string>

#include "board/StarMatrix.h"
#include "data/GameData.h"
#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/backends/headless/StandInJavaPart.h"
#include "engine/backends/sdl/OffscreenView.h"
#include "engine/core/Director.h"
#include "engine/platform/JavaBridge.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Menu.h"
#include "game/GameLayer.h"
#include "support/BusyFrame.h"
#include "support/DrawingEngine.h"
#include "util/PlatformBridge.h"

namespace {

using namespace engine;

constexpr double kFrame = 1.0 / 60.0;

// The game scene of the first 4 × 6 level with a rewarded video ready, run for two seconds so the guide moves
// and every picture is baked; without `bottomBar` the bottom bar, coin and hint buttons are hidden. False
// when the board could not be built (the resources were not found).
bool buildGameScene(bool bottomBar = true) {
    bench_support::prepareDrawingEngine();
    static StandInJavaPart javaPart(game::kJavaBridgeClass);
    JavaBridge::setCurrent(&javaPart);
    game::GameData::destroyInstance();
    game::GameData::getInstance()->preLoadLocalData();
    VariantMap none;
    game::GameLayer* layer = game::GameLayer::openLevel(game::GameModeUltimatePK, none, true);
    if (!layer) return false;
    layer->stopTimer();
    if (!bottomBar) layer->getBottomBar()->setVisible(false);
    for (int i = 0; i < 120; ++i) {
        HeadlessBackend::step(kFrame);
        OffscreenView::render();
    }
    const bool fullBar = !bottomBar || layer->getBottomMenu()->getChildrenCount() == 3;
    return fullBar && layer->getStarMatrix() && layer->getStarMatrix()->getLeftBlocks().size() == 24;
}

void BM_GameSceneFrame(benchmark::State& state) {
    if (!buildGameScene()) state.SkipWithError("no 4 x 6 board: run from the repository root");
    const auto before = bench_support::bakeCacheNow();
    for (auto _ : state) {
        HeadlessBackend::step(kFrame);
        OffscreenView::render();
    }
    bench_support::reportBakeCache(state, before);
}
BENCHMARK(BM_GameSceneFrame)->Unit(benchmark::kMillisecond);

void BM_GameSceneFrameWithoutBottomBar(benchmark::State& state) {
    if (!buildGameScene(false)) state.SkipWithError("no 4 x 6 board: run from the repository root");
    for (auto _ : state) {
        HeadlessBackend::step(kFrame);
        OffscreenView::render();
    }
}
BENCHMARK(BM_GameSceneFrameWithoutBottomBar)->Unit(benchmark::kMillisecond);

void BM_GameSceneUpdateOnly(benchmark::State& state) {
    if (!buildGameScene()) state.SkipWithError("no 4 x 6 board: run from the repository root");
    for (auto _ : state)
        HeadlessBackend::step(kFrame);
}
BENCHMARK(BM_GameSceneUpdateOnly)->Unit(benchmark::kMicrosecond);

void BM_WhiteLayerFrame(benchmark::State& state) {
    bench_support::runWhiteLayerFrames(state);
}
BENCHMARK(BM_WhiteLayerFrame)->Unit(benchmark::kMillisecond);

}  // namespace
