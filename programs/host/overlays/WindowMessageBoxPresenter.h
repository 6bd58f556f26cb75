#pragma once

#include "engine/platform/MessageBox.h"

namespace player {

class OverlayHost;

// The platform message box in the player's window: a card with the title, the message and an OK button over
// the running scene, which gets no touch until OK is pressed. Boxes shown while one is up wait their turn.
// Every box is also handed to the engine's recording presenter, so it is logged with the same line as
// without a window and listed in scene dumps.
class WindowMessageBoxPresenter : public engine::MessageBoxPresenter {
public:
    explicit WindowMessageBoxPresenter(OverlayHost& host) : host_(host) {}
    void present(const std::string& message, const std::string& title, Closed closed) override;

private:
    OverlayHost& host_;
};

}  // namespace player
