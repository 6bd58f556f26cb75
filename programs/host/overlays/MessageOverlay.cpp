/*
 * Builds a card from a title, a message and a list of buttons, stacked from the bottom up. Each
 * text is wrapped to the card's width before it is placed, because its wrapped height decides
 * where the next one goes and how tall the card becomes. Pressing a button closes the overlay and
 * then runs the action stored in that button's callback.
 */
#include "programs/host/overlays/MessageOverlay.h"

#include "engine/base/RefPtr.h"
#include "engine/scene/Label.h"
#include "engine/ui/MenuItemSprite.h"
#include "programs/host/overlays/OverlayStyle.h"
#include "programs/host/overlays/RoundedBox.h"

namespace player {

namespace style = overlay_style;

namespace {

constexpr float kPadding = 44;
constexpr float kTextWidth = style::kCardWidth - 2 * kPadding;
constexpr float kTitleGap = 18;
constexpr float kButtonsGap = 40;
constexpr float kTitleSize = 40;
constexpr float kMessageSize = 30;

bool blank(const std::string& text) {
    // An empty text counts as blank too, since the search finds nothing in it.
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

// A centred text block wrapped to the card's text width.
engine::Label* textBlock(const std::string& text, const char* font, float size, engine::Color8 colour) {
    engine::Label* label = style::label(text, font, size, colour);
    label->setHorizontalAlignment(engine::TextHAlignment::Center);
    label->setMaxLineWidth(kTextWidth);
    // Lets a long run of characters without spaces wrap as well, instead of sticking out of the
    // card.
    label->setLineBreakWithoutSpace(true);
    return label;
}

}  // namespace

MessageOverlay* MessageOverlay::create(const std::string& title, const std::string& message,
                                       std::vector<Button> buttons) {
    return engine::createAutoreleased<MessageOverlay>(&MessageOverlay::initWithTexts, title, message,
                                                      std::move(buttons));
}

bool MessageOverlay::initWithTexts(const std::string& title, const std::string& message,
                                   std::vector<Button> buttons) {
    if (!Overlay::init()) return false;
    // Laid out from the bottom up: buttons, message, title; `top` is the top of what is placed so far.
    for (Button& button : buttons) {
        addButton(style::button(button.name, button.title, button.colour,
                                [this, action = std::move(button.action)](engine::Ref*) {
                                    // The action lives in this callback, which belongs to a button
                                    // on the overlay's card. If close() freed the overlay, the
                                    // callback would be destroyed while still running.
                                    const engine::RefPtr<MessageOverlay> keep(this);
                                    // Closing comes first, so an action that pushes another
                                    // overlay does not queue it behind this one.
                                    close();
                                    if (action) action();
                                }));
    }
    arrangeButtons(kPadding + style::kButtonHeight / 2);
    // The button row's height is reserved even when the list is empty.
    float top = kPadding + style::kButtonHeight;
    // The first text placed gets the wide gap above the buttons and later ones the narrow gap.
    // With a blank message the title is first, so it sits 40 above the buttons instead of 18 above
    // a message.
    float gap = kButtonsGap;
    auto place = [&](engine::Label* label, const char* name) {
        label->setName(name);
        top += gap;
        label->setPosition(style::kCardWidth / 2, top + label->getContentSize().height / 2);
        card()->addChild(label);
        top += label->getContentSize().height;
        gap = kTitleGap;
    };
    // A skipped text leaves its label pointer null, so messageLabel() and titleLabel() can return
    // null.
    if (!blank(message)) {
        message_ = textBlock(message, style::kFont, kMessageSize, style::kInk);
        place(message_, "message");
    }
    if (!blank(title)) {
        title_ = textBlock(title, style::kBoldFont, kTitleSize, style::kInk);
        place(title_, "title");
    }
    layoutCard(top + kPadding);
    return true;
}

}  // namespace player
