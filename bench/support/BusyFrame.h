#pragma once

#include <SDL2/SDL.h>

#include <memory>

#include "DrawingEngine.h"
#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/backends/sdl/OffscreenView.h"
#include "engine/backends/sdl/SdlRenderer.h"
#include "engine/core/Director.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextureCache.h"

#include <benchmark/benchmark.h>

namespace bench_support {

// A busy game screen at 640 × 1136: 24 tinted circle sprites, 24 Chinese labels, 100 discs and a burst of 800
// particles over an opaque white background. The particle system emits continuously at 800 per second with
// a life of 1 s, so about 800 particles are alive in every frame. Other benchmarks measure against it.
namespace busy_frame {

using namespace engine;

constexpr double kFrame = 1.0 / 60.0;

inline const char* const kCharacters[24] = {"一", "心", "一", "意", "画", "龙", "点", "睛",
                                            "守", "株", "待", "兔", "亡", "羊", "补", "牢",
                                            "对", "牛", "弹", "琴", "井", "底", "之", "蛙"};

inline const Color8 kModeColours[6] = {{253, 136, 191}, {75, 191, 234},  {163, 145, 230},
                                       {255, 120, 102}, {120, 200, 120}, {250, 190, 80}};

// Builds the screen and runs it for one and a half seconds so the burst is full and every picture is baked.
inline void buildScene() {
    Director* director = Director::getInstance();
    director->reset();
    Random::shared().seed(7);
    FileUtils::getInstance().setSearchPaths({"res", "common", "buy"});
    HeadlessBackend::init(640, 1136);
    OffscreenView::open();
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    scene->addChild(LayerColor::create(Color8(255, 255, 255, 255)));

    for (int i = 0; i < 24; ++i) {
        const Point at(80 + static_cast<float>(i % 4) * 160, 300 + static_cast<float>(i / 4) * 130);
        const Color8 c = kModeColours[i % 6];
        Sprite* cell = Sprite::createWithTexture(
            TextureCache::getInstance().tintedImage("game_circle_3.png", ColorF(c)));
        cell->setPosition(at);
        scene->addChild(cell);
        Label* label = Label::createWithSystemFont(kCharacters[i], "Verdana-Thin", 60);
        label->setTextColor(Color8(69, 64, 61, 255));
        label->setPosition(at + Point(0, 4));
        scene->addChild(label, 1);
    }
    for (int i = 0; i < 100; ++i) {
        DrawNode* dot = DrawNode::create(2);
        dot->drawDot(Point::zero(), 5, ColorF(Color8(253, 136, 191)));
        dot->setPosition(40 + static_cast<float>(i % 10) * 60, 120 + static_cast<float>(i / 10) * 14);
        scene->addChild(dot, 2);
    }
    ParticleSystem* burst = ParticleSystem::createExplosion();
    burst->setTexture(TextureCache::getInstance().addImage("gf_star_lizi.png"));
    burst->setTotalParticles(800);
    burst->setStartColor(ColorF(253 / 255.0f, 227 / 255.0f, 3 / 255.0f, 1));
    burst->setEndColor(ColorF(253 / 255.0f, 227 / 255.0f, 3 / 255.0f, 1));
    burst->setStartColorVar(ColorF(0, 0, 0, 1));
    burst->setEndColorVar(ColorF(0, 0, 0, 1));
    burst->setStartSize(25);
    burst->setLife(1.0f);
    burst->setLifeVar(0);
    burst->setGravity(Point(0, -150));
    burst->setSpeed(150);
    burst->setSpeedVar(20);
    burst->setDuration(ParticleSystem::kDurationInfinity);
    burst->setEmissionRate(800);
    burst->setPosition(320, 700);
    scene->addChild(burst, 3);

    for (int i = 0; i < 90; ++i) {
        HeadlessBackend::step(kFrame);
        OffscreenView::render();
    }
}

}  // namespace busy_frame

// Bakes found cached among all bakes the timed frames asked for since `before`, as the benchmark's
// "bake_hit_rate" counter, with the draws scaled at draw time per frame as "scaled_per_frame".
inline void reportBakeCache(benchmark::State& state, const engine::SdlRenderer::CacheCounts& before) {
    const engine::SdlRenderer* renderer = engine::OffscreenView::renderer();
    if (!renderer) return;
    const engine::SdlRenderer::CacheCounts& now = renderer->cacheCounts();
    const double hits = static_cast<double>(now.hits - before.hits);
    const double bakes = static_cast<double>(now.bakes - before.bakes);
    state.counters["bake_hit_rate"] = hits + bakes > 0 ? hits / (hits + bakes) : 1.0;
    state.counters["scaled_per_frame"] = benchmark::Counter(static_cast<double>(now.scaled - before.scaled),
                                                            benchmark::Counter::kAvgIterations);
}

inline engine::SdlRenderer::CacheCounts bakeCacheNow() {
    const engine::SdlRenderer* renderer = engine::OffscreenView::renderer();
    return renderer ? renderer->cacheCounts() : engine::SdlRenderer::CacheCounts{};
}

// The synthetic busy frame, updated and drawn per iteration as the engine draws it: the baseline the game's
// heaviest screens are measured against.
inline void runBusyFrames(benchmark::State& state) {
    busy_frame::buildScene();
    const engine::SdlRenderer::CacheCounts before = bakeCacheNow();
    for (auto _ : state) {
        engine::HeadlessBackend::step(busy_frame::kFrame);
        engine::OffscreenView::render();
    }
    reportBakeCache(state, before);
}

// The synthetic busy frame drawn into a frame of its own by a renderer that draws `drawing`'s way (warmed up
// for half a second first, so every picture is baked). With BakedSdlCopies it is the best SDL path.
inline void runBusyFramesDrawn(benchmark::State& state, engine::SdlRenderer::Drawing drawing) {
    busy_frame::buildScene();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 640, 1136, 32, SDL_PIXELFORMAT_RGB888);
    std::unique_ptr<engine::SdlRenderer> renderer = engine::SdlRenderer::createSoftware(surface, drawing);
    engine::Director* director = engine::Director::getInstance();
    renderer->setView(1, engine::Point::zero());
    const auto frame = [&] {
        renderer->beginFrame(engine::Color8::black());
        director->setRenderer(renderer.get());
        director->mainLoop(busy_frame::kFrame);
        renderer->endFrame();
    };
    for (int i = 0; i < 30; ++i)
        frame();
    for (auto _ : state)
        frame();
    director->setRenderer(nullptr);
    renderer.reset();
    SDL_FreeSurface(surface);
}

// The floor of a drawn frame: only an opaque white layer.
inline void runWhiteLayerFrames(benchmark::State& state) {
    prepareDrawingEngine();
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(engine::LayerColor::create(engine::Color8::white()));
    engine::Director::getInstance()->runWithScene(scene);
    for (auto _ : state) {
        engine::HeadlessBackend::step(busy_frame::kFrame);
        engine::OffscreenView::render();
    }
}

}  // namespace bench_support
