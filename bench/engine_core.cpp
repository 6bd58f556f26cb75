// One main loop step of the scene runner without a renderer: what the engine core costs per frame.
#include <benchmark/benchmark.h>

#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

namespace {

using engine::Director;

constexpr double kFrame = 1.0 / 60.0;

// A running scene with `count` nodes on one layer; each runs a looping move-scale-fade cycle when
// `withActions`.
void buildScene(int count, bool withActions) {
    Director* director = Director::getInstance();
    director->reset();
    engine::Scene* scene = engine::Scene::create();
    engine::Layer* layer = engine::Layer::create();
    scene->addChild(layer);
    for (int i = 0; i < count; ++i) {
        engine::Node* node = engine::Node::create();
        node->setPosition(static_cast<float>(i % 20) * 30, static_cast<float>(i / 20) * 40);
        node->setContentSize({20, 20});
        layer->addChild(node, i % 3);
        if (!withActions) continue;
        // Durations differ per node so that parts finish in different frames, as on a real screen.
        const float duration = 0.5f + static_cast<float>(i % 7) * 0.1f;
        node->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::Spawn::create(engine::MoveBy::create(duration, {10, 5}),
                                  engine::ScaleTo::create(duration, 1.2f)),
            engine::FadeTo::create(duration / 2, 128),
            engine::Spawn::create(engine::MoveBy::create(duration, {-10, -5}),
                                  engine::ScaleTo::create(duration, 1.0f)),
            engine::FadeTo::create(duration / 2, 255), engine::CallFunc::create([] {}))));
    }
    director->runWithScene(scene);
    director->mainLoop(kFrame);
}

void stepFrames(benchmark::State& state, int count, bool withActions) {
    buildScene(count, withActions);
    Director* director = Director::getInstance();
    for (auto _ : state)
        director->mainLoop(kFrame);
    director->reset();
}

void BM_StepEmptyScene(benchmark::State& state) {
    stepFrames(state, 0, false);
}
void BM_Step500IdleNodes(benchmark::State& state) {
    stepFrames(state, 500, false);
}
void BM_Step500NodesRunningActions(benchmark::State& state) {
    stepFrames(state, 500, true);
}

BENCHMARK(BM_StepEmptyScene)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_Step500IdleNodes)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_Step500NodesRunningActions)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
