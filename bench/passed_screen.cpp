// The level-passed screen over level 800 while its star bursts are alive (each burst 800 particles), drawn by
// SDL's software renderer at 640 × 1136 and updated per frame: the frames in which two bursts are alive and
// those in which three are, against the baseline BM_BusyFrameBestSdlPath, the synthetic busy frame of
// bench/support/BusyFrame.h with its baked pictures copied by SDL's blitters (BM_BusyFrame: as the engine
// draws it). The bursts die within a second, so the screen is opened
// again (untimed) whenever the measured moment has passed; the renderer and its bakes stay, as in play.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "data/GameData.h"
#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/backends/headless/StandInJavaPart.h"
#include "engine/backends/sdl/OffscreenView.h"
#include "engine/core/Director.h"
#include "engine/platform/JavaBridge.h"
#include "engine/scene/ParticleSystem.h"
#include "game/GameFinishedLayer.h"
#include "game/GameLayer.h"
#include "support/BusyFrame.h"
#include "util/PlatformBridge.h"

namespace {

using namespace engine;

constexpr double kFrame = 1.0 / 60.0;
constexpr const char* kLevelId = "800";

// The running passed screen's bursts with particles alive, and the particles.
struct Bursts {
    int alive = 0;
    size_t particles = 0;
};

Bursts countBursts(const Node* screen) {
    Bursts bursts;
    for (const Node* child : screen->getChildren()) {
        const auto* burst = dynamic_cast<const ParticleSystem*>(child);
        if (!burst || burst->getParticleCount() == 0) continue;
        ++bursts.alive;
        bursts.particles += burst->getParticleCount();
    }
    return bursts;
}

// The game scene of level 800, entered and drawn; null when the catalogue has no such level.
game::GameLayer* openLevel() {
    bench_support::prepareDrawingEngine();
    static StandInJavaPart javaPart(game::kJavaBridgeClass);
    JavaBridge::setCurrent(&javaPart);
    game::GameData::destroyInstance();
    game::GameData* data = game::GameData::getInstance();
    data->preLoadLocalData();
    const game::GameMode mode = data->getModeMapByLevelId(kLevelId);
    const VariantMap modeMap = data->getModeMapByGameMode(mode);
    for (const Variant& entry : modeMap.get("levels").asVector()) {
        VariantMap level = entry.asMap();
        if (level.get("id").asString() != kLevelId) continue;
        game::GameLayer* layer = game::GameLayer::openLevel(mode, level, true);
        HeadlessBackend::step(kFrame);
        layer->stopTimer();
        OffscreenView::render();
        return layer;
    }
    return nullptr;
}

// The passed screen, opened anew over the level, run (drawn every frame) until `bursts` bursts are alive.
game::GameFinishedLayer* passedScreenWith(game::GameLayer* level, int bursts) {
    std::vector<Node*> old;
    for (Node* child : level->getChildren())
        if (dynamic_cast<game::GameFinishedLayer*>(child)) old.push_back(child);
    for (Node* child : old)
        child->removeFromParent();
    level->gotoGameFinished(false);
    game::GameFinishedLayer* screen = nullptr;
    for (Node* child : level->getChildren())
        if (auto* found = dynamic_cast<game::GameFinishedLayer*>(child)) screen = found;
    for (int frame = 0; screen && frame < 600 && countBursts(screen).alive != bursts; ++frame) {
        HeadlessBackend::step(kFrame);
        OffscreenView::render();
    }
    return screen && countBursts(screen).alive == bursts ? screen : nullptr;
}

void runPassedScreen(benchmark::State& state, int bursts) {
    game::GameLayer* level = openLevel();
    if (!level) {
        state.SkipWithError("no level 800: run from the repository root");
        return;
    }
    game::GameFinishedLayer* screen = passedScreenWith(level, bursts);
    if (!screen) {
        state.SkipWithError("the passed screen never has that many bursts alive");
        return;
    }
    const auto before = bench_support::bakeCacheNow();
    double particles = 0;
    for (auto _ : state) {
        if (countBursts(screen).alive != bursts) {
            state.PauseTiming();
            screen = passedScreenWith(level, bursts);
            state.ResumeTiming();
        }
        HeadlessBackend::step(kFrame);
        OffscreenView::render();
        particles += static_cast<double>(countBursts(screen).particles);
    }
    state.counters["particles"] = benchmark::Counter(particles, benchmark::Counter::kAvgIterations);
    bench_support::reportBakeCache(state, before);
}

void BM_PassedScreenTwoBursts(benchmark::State& state) {
    runPassedScreen(state, 2);
}
BENCHMARK(BM_PassedScreenTwoBursts)->Unit(benchmark::kMillisecond);

void BM_PassedScreenThreeBursts(benchmark::State& state) {
    runPassedScreen(state, 3);
}
BENCHMARK(BM_PassedScreenThreeBursts)->Unit(benchmark::kMillisecond);

void BM_BusyFrameBestSdlPath(benchmark::State& state) {
    bench_support::runBusyFramesDrawn(state, SdlRenderer::Drawing::BakedSdlCopies);
}
BENCHMARK(BM_BusyFrameBestSdlPath)->Unit(benchmark::kMillisecond);

void BM_BusyFrame(benchmark::State& state) {
    bench_support::runBusyFrames(state);
}
BENCHMARK(BM_BusyFrame)->Unit(benchmark::kMillisecond);

}  // namespace
