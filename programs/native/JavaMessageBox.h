#pragma once

#include "engine/platform/MessageBox.h"

namespace native {

// The platform message box of a game hosted by a Java part: GameHost.showMessageBox(message, title) in Java,
// through the current Java bridge. When Java lacks it, the box is logged as the recording presenter does.
class JavaMessageBox : public engine::MessageBoxPresenter {
public:
    void present(const std::string& message, const std::string& title) override;

private:
    engine::RecordingMessageBoxPresenter fallback_;
};

}  // namespace native
