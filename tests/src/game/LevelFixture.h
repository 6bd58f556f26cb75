#pragma once

#include <string>
#include <vector>

#include "board/StarMatrix.h"
#include "data/GameData.h"
#include "engine/base/Variant.h"
#include "engine/core/Director.h"
#include "engine/scene/Scene.h"
#include "game/GameLayer.h"
#include "game/TopMenu.h"
#include "tests/src/game/GameFixture.h"

namespace game {

// Game screens opened the way the level list opens them, and boards solved through touches along the cells of
// their idioms.
class LevelFixture : public GameFixture {
protected:
    // The catalogue's record of the level with this id.
    static engine::VariantMap levelRecord(const std::string& id) {
        GameData* data = GameData::getInstance();
        const GameMode mode = data->getModeMapByLevelId(id);
        const engine::VariantMap modeMap = data->getModeMapByGameMode(mode);
        for (const engine::Variant& level : modeMap.get("levels").asVector())
            if (level.asMap().get("id").asString() == id) return level.asMap();
        ADD_FAILURE() << "no level " << id;
        return {};
    }

    // A new game scene for a level record, running from the next frame on.
    GameLayer* openLevel(GameMode mode, engine::VariantMap level, bool fromLevelList = true) {
        GameLayer* layer = GameLayer::openLevel(mode, level, fromLevelList);
        stepFrames(1);
        return layer;
    }

    GameLayer* openLevel(const std::string& id) {
        return openLevel(GameData::getInstance()->getModeMapByLevelId(id), levelRecord(id));
    }

    // The controller of the running scene, or null.
    GameLayer* runningLayer() {
        engine::Scene* running = director().getRunningScene();
        if (!running) return nullptr;
        for (engine::Node* child : running->getChildren())
            if (auto* layer = dynamic_cast<GameLayer*>(child)) return layer;
        return nullptr;
    }

    // One finger down on the first point, a move per frame through the others, up on the last.
    void trace(const std::vector<engine::Point>& points) {
        touchDown(points.front());
        stepFrames(1);
        for (size_t i = 1; i < points.size(); ++i) {
            touchMove(points[i]);
            stepFrames(1);
        }
        touchUp(points.back());
        stepFrames(1);
    }

    // Traces every idiom still on the board, one after another.
    void solveBoard(GameLayer* layer) {
        for (;;) {
            const std::vector<std::vector<engine::Point>> idioms = layer->getStarMatrix()->placedIdiomCells();
            if (idioms.empty()) return;
            trace(idioms.front());
        }
    }

    // The running level's seconds left (0 without a running level).
    int leftSeconds() {
        GameLayer* layer = runningLayer();
        return layer ? layer->getLevelClock().leftSeconds() : 0;
    }
    int score() const { return GameData::getInstance()->curScore; }
    // The child of the controller of type T, or null.
    template <typename T>
    static T* childOf(GameLayer* layer) {
        for (engine::Node* child : layer->getChildren())
            if (auto* found = dynamic_cast<T*>(child)) return found;
        return nullptr;
    }
};

}  // namespace game
