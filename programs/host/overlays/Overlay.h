#pragma once

#include <vector>

#include "engine/base/Geometry.h"
#include "engine/scene/Layer.h"

namespace engine {
class LayerColor;
class MenuItem;
}  // namespace engine

namespace player {

class OverlayHost;
class RoundedBox;

// One modal overlay of the desktop player: the screen dimmed and a card in its middle with the overlay's
// contents and buttons. An OverlayHost shows it and routes touches to its buttons; nothing below it gets any.
// Subclasses fill the card in their init and call layoutCard once they know its height.
class Overlay : public engine::Layer {
public:
    // Sizes the dimming to the visible size and centres the card. The host calls it when the overlay is
    // shown and whenever the visible size changes (a resized window).
    void layout(engine::Size visible);
    // Time passing while the overlay is shown (the host's frame clock).
    virtual void tick(double) {}
    // A touch lifted on no button.
    virtual void tappedOutsideButtons() {}

    // The enabled button under a design point, or null.
    engine::MenuItem* buttonAt(engine::Point world) const;
    // Takes the overlay off the screen (or out of the queue); the next queued one shows. Does nothing the
    // second time.
    void close();
    bool isQueued() const { return host_ != nullptr; }
    // A screen of another application (the Java part's purchase, video, advert, leaderboard, share, rating):
    // while it is on show, the game is in the background. Set before the overlay is pushed.
    void setCoversApplication(bool covers) { coversApplication_ = covers; }
    bool coversApplication() const { return coversApplication_; }

    RoundedBox* card() const { return card_; }

protected:
    bool init() override;
    // The card's height; its width is the style's card width. Contents sit in the card's coordinates.
    void layoutCard(float height);
    void addButton(engine::MenuItem* button);
    // Places the buttons side by side, centred, with their centres at height y of the card.
    void arrangeButtons(float y);

private:
    friend class OverlayHost;

    OverlayHost* host_ = nullptr;
    bool coversApplication_ = false;
    engine::LayerColor* dim_ = nullptr;
    RoundedBox* edge_ = nullptr;
    RoundedBox* card_ = nullptr;
    std::vector<engine::MenuItem*> buttons_;
};

}  // namespace player
