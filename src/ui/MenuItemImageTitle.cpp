/*
 * Builds a tinted picture button with its texts and a cover, and switches it between open and
 * closed. Both create forms first set up the pictures, because the labels and the cover are laid
 * out from the content size this gives. The cover starts hidden and lies above the picture but
 * below the texts. setGamode chooses the state from the player's finished modes and passes it to
 * setTouchEnable, which keeps the cover and the enabled flag in step.
 */
#include "ui/MenuItemImageTitle.h"

#include <algorithm>

#include "data/GameData.h"
#include "engine/scene/Sprite.h"
#include "util/SpriteWithColor.h"
#include "util/TextContrast.h"

namespace game {

namespace {

// The value form's cover: the cover picture faded to a light grey veil.
constexpr engine::ColorF kValueCoverColour{221 / 255.0f, 221 / 255.0f, 221 / 255.0f, 90 / 255.0f};

// White on the button's colour where it reads at 3:1, else the darker title colour; an untinted picture
// carries its own colour and keeps white.
engine::Label* titleLabel(const std::string& text, engine::ColorF buttonColour) {
    engine::Label* label =
        engine::Label::createWithSystemFont(text, MenuItemImageTitle::kFont, MenuItemImageTitle::kFontSize);
    // The comparison is exact, so a normal colour even slightly off magenta counts as a real tint
    // and has its title colour chosen by contrast.
    if (!(buttonColour == MenuItemImageTitle::kUntinted))
        label->setTextColor(text_contrast::titleColourOn(buttonColour));
    return label;
}

}  // namespace

// Expects the label to be laid out already in its margin box, since the first check measures that
// layout. Line breaks in the text count as allowed lines: a title with one break may take two. The
// box is widened only when the text wraps beyond that, and scaling comes last.
void MenuItemImageTitle::fitOnOneLine(engine::Label* label, engine::Size button) {
    const std::string& text = label->getString();
    const int lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    if (label->getStringNumLines() <= lines) return;
    label->setDimensions(button);
    if (label->getStringNumLines() <= lines) return;
    // The text at its own width, shrunk to the button's: one face per font size stays open for the run, so
    // the label is scaled rather than set in a smaller size.
    label->setDimensions({});
    const float width = label->getContentSize().width;
    // A text 400 wide on a button 300 wide is scaled to 0.75. A text that already fits keeps its
    // scale, so nothing is enlarged.
    if (width > button.width) label->setScale(button.width / width);
}

MenuItemImageTitle* MenuItemImageTitle::create(const std::string& normalImage,
                                               const std::string& selectedImage, const std::string& title,
                                               engine::TextHAlignment alignment, engine::ColorF normalColour,
                                               engine::ColorF selectedColour,
                                               const engine::MenuCallback& callback) {
    auto* item = new MenuItemImageTitle();
    if (!item->initWithImages(normalImage, selectedImage, normalColour, selectedColour, callback)) {
        // The item still holds the reference from new here, so it has to be released by hand. On
        // success autorelease takes over that reference, and the caller must add the item to a
        // parent or retain it to keep it.
        item->release();
        return nullptr;
    }
    item->autorelease();
    const engine::Size size = item->getContentSize();

    item->titleLabel_ = titleLabel(title, normalColour);
    // The margin is taken off both ends: a button 300 wide leaves a box of 240, and one 500 wide,
    // where the margin stops at 40, leaves 420.
    item->titleLabel_->setDimensions({size.width - 2 * titleMargin(size.width), size.height});
    item->titleLabel_->setHorizontalAlignment(alignment);
    item->titleLabel_->setVerticalAlignment(engine::TextVAlignment::Center);
    item->titleLabel_->setPosition(size.width / 2, size.height / 2);
    fitOnOneLine(item->titleLabel_, size);
    item->addChild(item->titleLabel_, kTitleZOrder);

    item->addCover(engine::Sprite::create(kCoverImage));
    return item;
}

MenuItemImageTitle* MenuItemImageTitle::create(const std::string& normalImage,
                                               const std::string& selectedImage, const std::string& title,
                                               const std::string& value, engine::ColorF normalColour,
                                               engine::ColorF selectedColour,
                                               const engine::MenuCallback& callback) {
    auto* item = new MenuItemImageTitle();
    if (!item->initWithImages(normalImage, selectedImage, normalColour, selectedColour, callback)) {
        item->release();
        return nullptr;
    }
    item->autorelease();
    const engine::Size size = item->getContentSize();

    item->titleLabel_ = titleLabel(title, normalColour);
    // On a button 600 wide the title's box runs from x 40 to 360 and the value's from 300 to 560.
    // The opposite alignments push the two texts towards the outer ends.
    item->titleLabel_->setDimensions({size.width / 2 + 20, size.height});
    item->titleLabel_->setAnchorPoint({0, 0.5f});
    item->titleLabel_->setPosition(40, size.height / 2);
    item->titleLabel_->setHorizontalAlignment(engine::TextHAlignment::Left);
    item->titleLabel_->setVerticalAlignment(engine::TextVAlignment::Center);
    item->addChild(item->titleLabel_, kTitleZOrder);

    item->valueLabel_ = titleLabel(value, normalColour);
    item->valueLabel_->setDimensions({size.width / 2 - 40, size.height});
    item->valueLabel_->setAnchorPoint({1, 0.5f});
    item->valueLabel_->setPosition(size.width - 40, size.height / 2);
    item->valueLabel_->setHorizontalAlignment(engine::TextHAlignment::Right);
    item->valueLabel_->setVerticalAlignment(engine::TextVAlignment::Center);
    item->addChild(item->valueLabel_, kTitleZOrder);

    item->addCover(spriteWithColor(kCoverImage, kValueCoverColour));
    return item;
}

// Returns false when either picture cannot be made, and both create forms then return null. The
// null third sprite means there is no separate disabled picture; the cover shows that state
// instead.
bool MenuItemImageTitle::initWithImages(const std::string& normalImage, const std::string& selectedImage,
                                        engine::ColorF normalColour, engine::ColorF selectedColour,
                                        const engine::MenuCallback& callback) {
    engine::Sprite* normal = normalColour == kUntinted ? engine::Sprite::create(normalImage)
                                                       : spriteWithColor(normalImage, normalColour);
    engine::Sprite* selected = spriteWithColor(selectedImage, selectedColour);
    if (!normal || !selected) return false;
    return initWithNormalSprite(normal, selected, nullptr, callback);
}

void MenuItemImageTitle::addCover(engine::Sprite* cover) {
    cover_ = cover;
    const engine::Size size = getContentSize();
    cover_->setPosition(size.width / 2, size.height / 2);
    cover_->setVisible(false);
    addChild(cover_, kCoverZOrder);
}

// Use this instead of setEnabled to open or close a button, as setEnabled alone leaves the cover
// as it was.
void MenuItemImageTitle::setTouchEnable(bool enable) {
    cover_->setVisible(!enable);
    setEnabled(enable);
}

void MenuItemImageTitle::setGamode(GameMode mode) {
    if (mode == GameModeNovice) {
        setTouchEnable(true);
        return;
    }
    GameData* data = GameData::getInstance();
    // The first mode has returned by now, so it needs no earlier record. For the others the index
    // is the mode's number less 8: a mode numbered 10 is opened by the record at 2.
    engine::VariantMap previous = data->getModeMap(static_cast<int>(mode) - 8);
    setTouchEnable(data->gameModeFinished(previous));
}

}  // namespace game
