// What one finger move and the end of one node's actions cost beside many other nodes with actions, as on a
// board during a long drag (every move adds a trail dot with a fading action to the board; the next touch
// removes them all). The baseline is the same operation beside 100 nodes (BM_TouchMoveBeside100Nodes,
// BM_StopActionsBeside100Nodes): beside 10,000 the cost should stay about the same, so that a drag's cost is
// linear in its points.
#include <benchmark/benchmark.h>

#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

namespace {

using engine::Director;

constexpr double kFrame = 1.0 / 60.0;

// A running scene with a layer that hears touches and `count` sibling nodes under it, each with a fading
// action, as trail dots are; returns the layer.
engine::Layer* buildScene(int count) {
    Director* director = Director::getInstance();
    director->reset();
    engine::Scene* scene = engine::Scene::create();
    engine::Layer* board = engine::Layer::create();
    scene->addChild(board);
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    listener->onTouchMoved = [](engine::Touch*, engine::Event*) {};
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, board);
    for (int i = 0; i < count; ++i) {
        engine::Node* dot = engine::Node::create();
        dot->setPosition(static_cast<float>(i % 600), static_cast<float>(i / 600));
        board->addChild(dot, 1);
        dot->runAction(engine::FadeOut::create(1000));
    }
    director->runWithScene(scene);
    director->mainLoop(kFrame);
    return board;
}

void touchMoves(benchmark::State& state, int count) {
    buildScene(count);
    Director* director = Director::getInstance();
    director->injectTouch(engine::TouchPhase::Began, 0, {10, 10});
    float x = 10;
    for (auto _ : state) {
        x = x > 600 ? 10 : x + 1;
        director->injectTouch(engine::TouchPhase::Moved, 0, {x, 10});
    }
    director->injectTouch(engine::TouchPhase::Ended, 0, {x, 10});
    director->reset();
}

// Starts an action on one node and removes all its actions, as a node's removal does, beside the others.
void stops(benchmark::State& state, int count) {
    engine::Layer* board = buildScene(count);
    engine::Node* dot = engine::Node::create();
    board->addChild(dot, 1);
    for (auto _ : state) {
        dot->runAction(engine::FadeOut::create(1));
        dot->stopAllActions();
    }
    Director::getInstance()->reset();
}

void BM_TouchMoveBeside100Nodes(benchmark::State& state) {
    touchMoves(state, 100);
}
void BM_TouchMoveBeside10000Nodes(benchmark::State& state) {
    touchMoves(state, 10000);
}
void BM_StopActionsBeside100Nodes(benchmark::State& state) {
    stops(state, 100);
}
void BM_StopActionsBeside10000Nodes(benchmark::State& state) {
    stops(state, 10000);
}

}  // namespace

BENCHMARK(BM_TouchMoveBeside100Nodes)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_TouchMoveBeside10000Nodes)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_StopActionsBeside100Nodes)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_StopActionsBeside10000Nodes)->Repetitions(9)->ReportAggregatesOnly(true);
