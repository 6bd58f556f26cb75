#pragma once

#include <algorithm>
#include <string>

#include "engine/base/Color.h"
#include "engine/scene/Label.h"
#include "engine/ui/MenuItemSprite.h"
#include "util/GameMode.h"

namespace engine {
class Sprite;
}

namespace game {

// The game's button: one shared picture tinted with a colour, a title drawn on it, and a cover that marks the
// button as closed. Its size is that of the normal picture.
//
// Two forms: a title aligned across the whole button, or a title at the left and a value at the right (the
// settings screen's sound switch). A normal colour of exactly magenta (1, 0, 1, 1) leaves the normal picture
// untinted; the selected picture is always tinted.
class MenuItemImageTitle : public engine::MenuItemSprite {
public:
    static constexpr const char* kFont = "Verdana-Thin";
    static constexpr float kFontSize = 30;
    static constexpr const char* kCoverImage = "menu_btn_cover.png";
    static constexpr int kTitleZOrder = 10;
    // Margin between the button's ends and a left- or right-aligned title: a tenth of the picture's width, at
    // most the two-text form's 40, so the text neither touches the edge nor runs into a small button's icon.
    static constexpr float kTitleMargin = 40;
    static float titleMargin(float width) { return std::min(kTitleMargin, width / 10); }
    static constexpr int kCoverZOrder = 3;
    static constexpr engine::ColorF kUntinted{1, 0, 1, 1};
    // The pressed look of most buttons.
    static constexpr engine::ColorF kPressedGrey{0.65f, 0.65f, 0.65f, 1.0f};

    // Autoreleased; null when the item cannot be initialised.
    static MenuItemImageTitle* create(const std::string& normalImage, const std::string& selectedImage,
                                      const std::string& title, engine::TextHAlignment alignment,
                                      engine::ColorF normalColour, engine::ColorF selectedColour,
                                      const engine::MenuCallback& callback);
    static MenuItemImageTitle* create(const std::string& normalImage, const std::string& selectedImage,
                                      const std::string& title, const std::string& value,
                                      engine::ColorF normalColour, engine::ColorF selectedColour,
                                      const engine::MenuCallback& callback);

    // False shows the cover and disables the item (it ignores touches and keeps its normal picture under the
    // cover); true hides the cover and enables it.
    void setTouchEnable(bool enable);
    // Opens the first mode always, any later mode exactly when every level of the mode before it is finished
    // and that mode has a level.
    void setGamode(GameMode mode);

    // A title that wraps inside its margins gets the button's whole width, and one that still wraps is shown
    // on one line scaled down to that width: a title never takes two lines (its own line breaks aside).
    static void fitOnOneLine(engine::Label* label, engine::Size button);

    engine::Label* getTitleLabel() const { return titleLabel_; }
    // Null in the title form.
    engine::Label* getValueLabel() const { return valueLabel_; }
    engine::Sprite* getCover() const { return cover_; }

private:
    MenuItemImageTitle() = default;

    bool initWithImages(const std::string& normalImage, const std::string& selectedImage,
                        engine::ColorF normalColour, engine::ColorF selectedColour,
                        const engine::MenuCallback& callback);
    void addCover(engine::Sprite* cover);

    engine::Label* titleLabel_ = nullptr;
    engine::Label* valueLabel_ = nullptr;
    engine::Sprite* cover_ = nullptr;
};

}  // namespace game
