#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "programs/host/overlays/Overlay.h"

namespace engine {
class Label;
}

namespace player {

// A card with a title, a message and a row of buttons; any button closes it, then runs its action. The
// message box and the purchase confirmation are made of it.
class MessageOverlay : public Overlay {
public:
    struct Button {
        std::string name;  // the button node's name in scene dumps
        std::string title;
        engine::Color8 colour;
        std::function<void()> action;  // may be empty
    };

    // A title or message of only blanks takes no room.
    static MessageOverlay* create(const std::string& title, const std::string& message,
                                  std::vector<Button> buttons);

    engine::Label* titleLabel() const { return title_; }
    engine::Label* messageLabel() const { return message_; }

private:
    bool initWithTexts(const std::string& title, const std::string& message, std::vector<Button> buttons);

    engine::Label* title_ = nullptr;
    engine::Label* message_ = nullptr;
};

}  // namespace player
