#pragma once

#include <functional>
#include <utility>

#include "engine/base/RefPtr.h"
#include "ui/ShowHudBgLayer.h"

namespace engine {
class Node;
}

namespace game {

// The level screen's one toast at a time: the coins just spent, or the progress that could not be saved. A
// new toast hides the last one; a toast that ends is handed to the screen, which hides it with remove().
class ToastSlot {
public:
    // The toasts are added to `screen`, which owns the slot and outlives it; `onEnd` hears a toast's end.
    ToastSlot(engine::Node* screen, std::function<void()> onEnd)
        : screen_(screen), onEnd_(std::move(onEnd)) {}
    ToastSlot(const ToastSlot&) = delete;
    ToastSlot& operator=(const ToastSlot&) = delete;

    // "-N" and the coin word in the cost colour, 80 below `answerRowY` (the screen's coordinates).
    void showCost(float answerRowY, int coins);
    // The progress could not be saved (it is tried again at the next fold), in the middle of the screen.
    void showProgressNotSaved();
    // Hides and forgets the toast that shows, if any.
    void remove();
    ShowHudBgLayer* current() const { return hud_.get(); }

private:
    // A toast without touch on an invisible veil, answering to onEnd_; null when it cannot be made.
    ShowHudBgLayer* make();
    void show(ShowHudBgLayer* hud);

    engine::Node* screen_;
    std::function<void()> onEnd_;
    engine::RefPtr<ShowHudBgLayer> hud_;
};

}  // namespace game
