#pragma once

#include <string>
#include <vector>

#include "engine/scene/LayerColor.h"
#include "game/ResultPanel.h"

namespace engine {
class Label;
}

namespace game {

class GameLayer;

// The time-out screen, laid over the game screen: "Time Out!", the level number (listed levels only), the
// points lost or "Challenge Failed!" for the daily puzzle, the player's total, and home and replay buttons.
// It changes no persisted data: the controller has already counted the try and the loss.
class GameOverWordsLayer : public engine::LayerColor {
public:
    // Autoreleased; null when the controller is null or initialisation fails.
    static GameOverWordsLayer* create(GameLayer* gameLayer);
    bool initWithGameLayer(GameLayer* gameLayer);

    void menuClicked(engine::Ref* item);
    // The end of the scale-in; nothing follows on this screen.
    void fadeInFunc() {}

    const ResultPanel& panel() const { return panel_; }
    engine::Label* getHeadingLabel() const { return heading_; }
    // The level's idioms the player found before the time ran out, in the level's order.
    std::vector<std::string> foundIdioms() const;

private:
    template <typename T, typename Owner, typename... Params, typename... Args>
    friend T* engine::createAutoreleased(bool (Owner::*)(Params...), Args&&...);
    GameOverWordsLayer() = default;
    void replay();

    GameLayer* gameLayer_ = nullptr;
    ResultPanel panel_;
    engine::Label* heading_ = nullptr;
};

}  // namespace game
