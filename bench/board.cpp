// The puzzle board on a 4 × 6 level of the shipped catalogue: laying out and filling a board (initMatrix),
// and one touch move during a trace, delivered through the event dispatcher as a finger's move would be.
// Baselines in the same run: 24 bare cells with their texts (most of what initMatrix makes), and a move
// delivered to a listener that does nothing (the dispatcher's own cost). Run with standard error sent to
// /dev/null: the board logs a few lines per move, and those writes are part of what a move costs.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "board/BoardDelegate.h"
#include "board/Star.h"
#include "board/StarMatrix.h"
#include "data/GameData.h"
#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/backends/sdl/OffscreenView.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "util/Constant.h"

namespace {

using namespace engine;

// The layer that runs the level, reduced to what the board asks.
class BenchLayer : public Layer, public game::BoardDelegate {
public:
    static BenchLayer* create() { return createAutoreleased<BenchLayer>(); }
    game::GameMode getGameMode() const override { return game::GameModeUltimatePK; }
    bool isFromLevelList() const override { return true; }
    const VariantMap& getModeMap() const override { return modeMap; }
    const VariantMap& getLevelMap() const override { return levelMap; }
    bool isTimeOut() const override { return false; }
    void beginTimeCount(int) override {}
    void boardTouched() override {}
    void topMenuUpdateTitle(const std::string&) override {}
    void stopTimer() override {}
    bool boardSolved() override { return false; }
    void gotoGameFinished(bool) override {}
    void gotEveryDayPrize() override {}
    Node* getGuideParent() override { return this; }

    VariantMap modeMap;
    VariantMap levelMap;
};

BenchLayer* setUp() {
    Director* director = Director::getInstance();
    director->reset();
    Random::shared().seed(11);
    const std::string dir = (std::filesystem::temp_directory_path() / "idiom-bench-board/").string();
    std::filesystem::create_directories(dir);
    FileUtils::getInstance().setSearchPaths({"res", "common", "buy", "music", "words"});
    FileUtils::getInstance().setWritablePath(dir);
    UserDefault::getInstance()->reload();
    HeadlessBackend::init(640, 1136);
    OffscreenView::open();
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    game::GameData::destroyInstance();
    game::GameData* data = game::GameData::getInstance();
    data->preLoadLocalData();
    BenchLayer* layer = BenchLayer::create();
    const int index = game::Constant::getIndexByGameMode(game::GameModeUltimatePK);
    layer->modeMap = data->getModeMap(index);
    layer->levelMap = data->getNextLevelMapAtIndex(index, 10);
    scene->addChild(layer);
    director->mainLoop(1.0 / 60);
    return layer;
}

void BM_InitMatrix4x6(benchmark::State& state) {
    BenchLayer* layer = setUp();
    for (auto _ : state) {
        game::StarMatrix* board = game::StarMatrix::create(layer);
        const auto start = std::chrono::steady_clock::now();
        board->initMatrix();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        AutoreleasePool::current().drain();
    }
}
BENCHMARK(BM_InitMatrix4x6)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_TwentyFourBareCells(benchmark::State& state) {
    setUp();
    for (auto _ : state) {
        for (int i = 0; i < 24; ++i) {
            game::Star* cell = game::Star::create(game::Star::kGridCell, ColorF(0.8f, 0.5f, 0.5f, 1),
                                                  game::GameModeUltimatePK);
            cell->setText(std::to_string(i + 1));
            benchmark::DoNotOptimize(cell);
        }
        AutoreleasePool::current().drain();
    }
}
BENCHMARK(BM_TwentyFourBareCells)->Unit(benchmark::kMicrosecond);

// The finger rests on the last of two traced cells and moves 5 units back and forth inside it: each move
// makes a trail dot and looks the cell up again, as most moves of a trace do. The touch starts over every 200
// moves so the trail stays as long as a real one.
void BM_TouchMoveDuringTrace(benchmark::State& state) {
    BenchLayer* layer = setUp();
    game::StarMatrix* board = game::StarMatrix::create(layer);
    board->initMatrix();
    layer->addChild(board);
    Director* director = Director::getInstance();
    const Point a = board->getStarAt(1, 1)->getPosition();
    const Point b = board->getStarAt(1, 2)->getPosition();
    auto begin = [&] {
        director->injectTouch(TouchPhase::Began, 0, a);
        director->injectTouch(TouchPhase::Moved, 0, b);
    };
    begin();
    int moves = 0;
    for (auto _ : state) {
        director->injectTouch(TouchPhase::Moved, 0, b + Point(moves % 2 == 0 ? 5.0f : 0.0f, 0));
        if (++moves % 200 == 0) {
            state.PauseTiming();
            director->injectTouch(TouchPhase::Cancelled, 0, b);
            director->mainLoop(1.0 / 60);
            begin();
            state.ResumeTiming();
        }
    }
    if (board->getSelectedList().size() != 2) state.SkipWithError("the trace was lost");
}
BENCHMARK(BM_TouchMoveDuringTrace)->Unit(benchmark::kMicrosecond);

void BM_TouchMoveToAnIdleListener(benchmark::State& state) {
    BenchLayer* layer = setUp();
    EventListenerTouchOneByOne* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [](Touch*, Event*) { return true; };
    listener->onTouchMoved = [](Touch*, Event*) {};
    Director* director = Director::getInstance();
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, layer);
    director->injectTouch(TouchPhase::Began, 0, Point(300, 600));
    int moves = 0;
    for (auto _ : state)
        director->injectTouch(TouchPhase::Moved, 0, Point(300.0f + (++moves % 2) * 5.0f, 600));
}
BENCHMARK(BM_TouchMoveToAnIdleListener)->Unit(benchmark::kMicrosecond);

}  // namespace
