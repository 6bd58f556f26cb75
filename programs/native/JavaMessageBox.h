#pragma once

#include "engine/platform/MessageBox.h"

namespace native {

// The platform message box of a game hosted by a Java part: GameHost.showMessageBox(message, title) in Java,
// through the current Java bridge. When Java lacks it, the box is logged as the recording presenter does.
// The Java call does not report when the box closes, so the box counts as closed once it is shown.
class JavaMessageBox : public engine::MessageBoxPresenter {
public:
    void present(const std::string& message, const std::string& title, Closed closed) override;

private:
    engine::RecordingMessageBoxPresenter fallback_;
};

}  // namespace native
