/*
 * Records each message box, then hands it to the overlay host as a card with one OK button.
 */
#include "programs/host/overlays/WindowMessageBoxPresenter.h"

#include "programs/host/overlays/MessageOverlay.h"
#include "programs/host/overlays/OverlayHost.h"
#include "programs/host/overlays/OverlayStyle.h"
#include "programs/host/overlays/OverlayTexts.h"

namespace player {

void WindowMessageBoxPresenter::present(const std::string& message, const std::string& title, Closed closed) {
    // closed goes to the button alone, so recording the box does not answer it.
    engine::MessageBox::recorder().present(message, title);
    MessageOverlay* box = MessageOverlay::create(
        title, message, {{"ok", OverlayTexts::current().ok, overlay_style::kBlue, std::move(closed)}});
    box->setName("messageBox");
    host_.push(box);
}

}  // namespace player
