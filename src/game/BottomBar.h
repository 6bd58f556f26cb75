#pragma once

#include <functional>

#include "engine/scene/Node.h"

namespace engine {
class Label;
class Menu;
class MenuItem;
class Ref;
}  // namespace engine

namespace game {

// The game screen's own buttons: the bar under the board (reset, sound and, while a video is ready, video),
// the coin button with the balance at the top right and the hint button beside the bar. A plain node at the
// origin of the game layer, so the buttons sit in the layer's coordinates; it owns the buttons and hands
// every press to the handlers its screen gives. The buttons are rebuilt, not updated, on every rebuild; the
// bar shows the stored switches and never changes them.
class BottomBar : public engine::Node {
public:
    // The tags of the buttons the screen tells apart in its `tagged` handler.
    static constexpr int kHintTag = 3;
    static constexpr int kVideoTag = 4;
    static constexpr int kCoinTag = 11;

    struct Handlers {
        // Hint, video and coin buttons; the pressed item carries its tag.
        std::function<void(engine::Ref*)> tagged;
        std::function<void()> sound;
        std::function<void()> reset;
    };

    // Autoreleased, without buttons until the first rebuild.
    static BottomBar* create(Handlers handlers);
    bool initWithHandlers(Handlers handlers);

    // Builds every button anew for the balance, the music switch and the video readiness of now. The bar
    // stands 100 below `boardBottom` (70 on screens shorter than the design height).
    void rebuild(float boardBottom);
    // One turn of the reset button in 0.5 s, the last one stopped first; nothing before the first rebuild.
    void spinReset();
    // Stops the reset button's turn and sets it upright at its own size.
    void stopResetSpin();

    // Null until the first rebuild.
    engine::Menu* getBottomMenu() const { return bottomMenu_; }
    engine::MenuItem* getResetItem() const { return resetItem_; }
    engine::Menu* getCoinMenu() const { return coinMenu_; }
    engine::Label* getCoinLabel() const { return coinLabel_; }
    engine::Menu* getHintMenu() const { return hintMenu_; }

private:
    template <typename T, typename Owner, typename... Params, typename... Args>
    friend T* engine::createAutoreleased(bool (Owner::*)(Params...), Args&&...);
    BottomBar() = default;

    void buildBar(float boardBottom);
    void buildCoinButton();
    void buildHintButton();

    Handlers handlers_;
    engine::Menu* bottomMenu_ = nullptr;
    engine::MenuItem* resetItem_ = nullptr;
    engine::Menu* coinMenu_ = nullptr;
    engine::Label* coinLabel_ = nullptr;
    engine::Menu* hintMenu_ = nullptr;
};

}  // namespace game
