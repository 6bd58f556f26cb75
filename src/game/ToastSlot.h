#pragma once

#include "engine/base/RefPtr.h"
#include "ui/ShowHudBgLayer.h"

namespace engine {
class Node;
}

namespace game {

// The level screen's one toast at a time: the coins just spent, or the progress that could not be saved. A
// new toast hides the last one; a toast that ends hides itself and is forgotten.
class ToastSlot {
public:
    // The toasts are added to `screen`, which owns the slot and outlives it.
    explicit ToastSlot(engine::Node* screen) : screen_(screen) {}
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
    // A toast without touch on an invisible veil, hidden by remove() at its end; null when it cannot be made.
    ShowHudBgLayer* make();
    void show(ShowHudBgLayer* hud);

    engine::Node* screen_;
    engine::RefPtr<ShowHudBgLayer> hud_;
};

}  // namespace game
