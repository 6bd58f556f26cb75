#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/BoardDelegate.h"
#include "board/Star.h"
#include "board/StarMatrix.h"
#include "data/GameData.h"
#include "engine/backends/headless/HeadlessAudioEngine.h"
#include "engine/backends/headless/StandInJavaPart.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/Layer.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "tests/support/PixelFixture.h"
#include "tests/support/TempDir.h"
#include "util/Constant.h"
#include "util/PlatformBridge.h"

// The layer that runs a level, as far as the board sees it: records every call the board makes. A solved
// board's pass is recorded uncredited (only the guide count rises); crediting is the game layer's rule.
class RecordingLayer : public engine::Layer, public game::BoardDelegate {
public:
    static RecordingLayer* create() { return engine::createAutoreleased<RecordingLayer>(); }

    game::GameMode getGameMode() const override { return mode; }
    bool isFromLevelList() const override { return fromLevelList; }
    const engine::VariantMap& getModeMap() const override { return modeMap; }
    const engine::VariantMap& getLevelMap() const override { return levelMap; }
    bool isTimeOut() const override { return timeOut; }
    void beginTimeCount(int n) override { clockUnits.push_back(n); }
    void boardTouched() override { ++touches; }
    void topMenuUpdateTitle(const std::string& text) override { titles.push_back(text); }
    void stopTimer() override { ++timerStops; }
    bool boardSolved() override {
        ++solves;
        game::GameData::getInstance()->recordPass(levelMap, false, 0);
        return passedBefore;
    }
    void gotoGameFinished(bool before) override { finished.push_back(before); }
    void gotEveryDayPrize() override { ++prizes; }
    engine::Node* getGuideParent() override { return this; }

    game::GameMode mode = game::GameModeNone;
    bool fromLevelList = true;
    engine::VariantMap modeMap;
    engine::VariantMap levelMap;
    bool timeOut = false;
    bool passedBefore = false;

    std::vector<int> clockUnits;
    std::vector<std::string> titles;
    int timerStops = 0;
    int solves = 0;
    int touches = 0;
    std::vector<bool> finished;
    int prizes = 0;
};

// A running headless scene with a fresh data directory, the real level catalogue in GameData, the recording
// audio engine, a seeded random source and a recording layer to put boards on.
class BoardTest : public testing_support::PixelFixture {
protected:
    void SetUp() override {
        PixelFixture::SetUp();
        engine::FileUtils::getInstance().setWritablePath(dir.str());
        engine::UserDefault::getInstance()->reload();
        engine::JavaBridge::setCurrent(&javaPart);
        audio = engine::HeadlessAudioEngine::install();
        engine::Random::shared().seed(20240501);
        data().preLoadLocalData();
        layer = RecordingLayer::create();
        scene()->addChild(layer);
    }

    game::GameData& data() { return *game::GameData::getInstance(); }

    // A board for the level at levelIndex of the mode, laid out and added to the layer.
    game::StarMatrix* open(game::GameMode mode, int levelIndex = 0, bool fromLevelList = true) {
        const int index = game::Constant::getIndexByGameMode(mode);
        layer->mode = mode;
        layer->fromLevelList = fromLevelList;
        layer->modeMap = data().getModeMap(index);
        layer->levelMap = data().getNextLevelMapAtIndex(index, levelIndex);
        return openWith(layer->modeMap, layer->levelMap);
    }
    // A board for hand-made records (mode taken from layer->mode).
    game::StarMatrix* openWith(const engine::VariantMap& modeMap, const engine::VariantMap& levelMap) {
        layer->modeMap = modeMap;
        layer->levelMap = levelMap;
        if (board) board->removeFromParent();
        board = game::StarMatrix::create(layer);
        board->initMatrix();
        layer->addChild(board, 0);
        return board;
    }

    engine::Point at(int row, int column) const { return board->getStarAt(row, column)->getPosition(); }
    game::Star* cell(int row, int column) const { return board->getStarAt(row, column); }

    // Down on the first point, a move to each further one, up on the last.
    void trace(const std::vector<engine::Point>& points) {
        touchDown(points.front());
        for (size_t i = 1; i < points.size(); ++i)
            touchMove(points[i]);
        touchUp(points.back());
    }
    void traceCells(const std::vector<std::pair<int, int>>& cells) {
        std::vector<engine::Point> points;
        for (auto [r, c] : cells)
            points.push_back(at(r, c));
        trace(points);
    }
    // Traces every placed idiom in laying order.
    void solve() {
        while (!board->placedIdiomCells().empty()) {
            const size_t before = board->placedIdiomCells().size();
            trace(board->placedIdiomCells().front());
            ASSERT_LT(board->placedIdiomCells().size(), before) << "an idiom was not accepted";
        }
    }
    std::string selectedText() const { return game::StarMatrix::getWordsByBlock(&board->getSelectedList()); }

    testing_support::TempDir dir;
    engine::StandInJavaPart javaPart{game::kJavaBridgeClass};
    engine::HeadlessAudioEngine* audio = nullptr;
    RecordingLayer* layer = nullptr;
    game::StarMatrix* board = nullptr;
};
