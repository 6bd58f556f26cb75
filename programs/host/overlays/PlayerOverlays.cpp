/*
 * Connects the window presenters to the engine and disconnects them on destruction, since both
 * draw through the host_ that dies with this object.
 */
#include "programs/host/overlays/PlayerOverlays.h"

#include <memory>

#include "engine/backends/headless/StandInJavaPart.h"
#include "programs/host/overlays/WindowMessageBoxPresenter.h"

namespace player {

PlayerOverlays::PlayerOverlays() {
    engine::MessageBox::setPresenter(std::make_unique<WindowMessageBoxPresenter>(host_));
}

PlayerOverlays::~PlayerOverlays() {
    if (served_) served_->setPresenter(nullptr);
    engine::MessageBox::setPresenter(nullptr);
}

void PlayerOverlays::serve(engine::StandInJavaPart& javaPart) {
    // Moving on to another Java part detaches the previous one, which would otherwise keep a
    // pointer to standIn_.
    if (served_ && served_ != &javaPart) served_->setPresenter(nullptr);
    served_ = &javaPart;
    javaPart.setPresenter(&standIn_);
}

}  // namespace player
