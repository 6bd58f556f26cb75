/*
 * Shows a message as an overlay with one OK button, pushed onto the host.
 */
#include "programs/player/overlays/WindowMessageBoxPresenter.h"

#include "programs/player/overlays/MessageOverlay.h"
#include "programs/player/overlays/OverlayHost.h"
#include "programs/player/overlays/OverlayStyle.h"

namespace player {

void WindowMessageBoxPresenter::present(const std::string& message, const std::string& title) {
    // The shared recorder gets the message too, before the overlay is built.
    engine::MessageBox::recorder().present(message, title);
    MessageOverlay* box =
        MessageOverlay::create(title, message, {{"ok", "OK", overlay_style::kBlue, nullptr}});
    box->setName("messageBox");
    host_.push(box);
}

}  // namespace player
