/*
 * Builds the text and buttons the overlays share from coloured boxes and system-font labels. A
 * button is two complete faces of the same size, idle and pressed, handed to a menu item along
 * with the callback.
 */
#include "programs/host/overlays/OverlayStyle.h"

#include "engine/scene/Label.h"
#include "engine/ui/MenuItemSprite.h"
#include "programs/host/overlays/RoundedBox.h"

namespace player::overlay_style {

namespace {

constexpr float kLedge = 6;
constexpr float kButtonRadius = 22;

// One look of a button: the ledge, the face (raised by the ledge unless pressed) and the title.
engine::Node* buttonFace(const std::string& title, engine::Color8 colour, bool pressed) {
    engine::Node* face = engine::Node::create();
    face->setContentSize({kButtonWidth, kButtonHeight});
    const float bodyHeight = kButtonHeight - kLedge;
    // The node stays 80 high in both looks. The body is 74 high and spans 6 to 80 when idle, 2 to
    // 76 when pressed, so a thin rim of the ledge still shows.
    const float lift = pressed ? 2 : kLedge;
    RoundedBox* ledge = RoundedBox::create({kButtonWidth, bodyHeight}, kButtonRadius, darker(colour, 0.75f));
    face->addChild(ledge);
    RoundedBox* body = RoundedBox::create({kButtonWidth, bodyHeight}, kButtonRadius,
                                          pressed ? darker(colour, 0.9f) : colour);
    body->setPosition(0, lift);
    face->addChild(body);
    engine::Label* text = label(title, kBoldFont, 32, engine::Color8::white());
    text->setPosition(kButtonWidth / 2, lift + bodyHeight / 2);
    face->addChild(text);
    return face;
}

}  // namespace

engine::Label* label(const std::string& text, const char* font, float size, engine::Color8 colour) {
    engine::Label* l = engine::Label::createWithSystemFont(text, font, size);
    l->setTextColor(colour);
    return l;
}

engine::MenuItemSprite* button(const std::string& name, const std::string& title, engine::Color8 colour,
                               const engine::MenuCallback& callback) {
    engine::MenuItemSprite* item = engine::MenuItemSprite::create(buttonFace(title, colour, false),
                                                                  buttonFace(title, colour, true), callback);
    item->setName(name);
    return item;
}

engine::Color8 darker(engine::Color8 colour, float factor) {
    // Adding 0.5 makes the cast round to nearest: 234 at 0.75 is 175.5 and gives 176, not 175.
    // Keep the factor between 0 and 1, as a larger one can push a channel past what a byte holds.
    auto scale = [factor](uint8_t v) { return static_cast<uint8_t>(v * factor + 0.5f); };
    return {scale(colour.r), scale(colour.g), scale(colour.b), colour.a};
}

}  // namespace player::overlay_style
