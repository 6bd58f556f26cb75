#include "ui/AlertLayer.h"

#include "data/GameData.h"
#include "engine/core/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/ui/MenuItemLabel.h"
#include "ui/AlertBgLayer.h"
#include "util/Audio.h"

namespace game {

namespace {

constexpr const char* kFont = "arial";
constexpr float kTitleFontSize = 36;
constexpr float kButtonFontSize = 36;
constexpr float kPictureGap = 40;
constexpr float kTextGap = 80;
constexpr const char* kCloseButton = "replacemenu_close.png";

engine::Size visibleSize() {
    return engine::Director::getInstance()->getVisibleSize();
}

}  // namespace

AlertLayer* AlertLayer::create() {
    return engine::createAutoreleased<AlertLayer>();
}

bool AlertLayer::init() {
    if (!initWithColor(engine::Color8::white())) return false;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // Returning true claims the touch; with false it would travel on to the nodes below despite
    // the swallow flag.
    listener->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    // Removed with the node (the engine's node destructor removes its listeners).
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);

    const engine::Size vs = visibleSize();
    panel_ = engine::Sprite::create("alert_bg.png");
    panel_->setAnchorPoint({0.5f, 0.5f});
    panel_->setPosition(vs.width / 2, vs.height / 2);
    addChild(panel_, -1);

    titleLabel_ = engine::Label::createWithSystemFont("hello", kFont, kTitleFontSize);
    titleLabel_->setPosition(panel_->getPositionX(), panel_->getPositionY() + 90);
    titleLabel_->setDimensions({440, 296});
    // Lines wrap at 390 inside the 440 wide box, which leaves room at both sides.
    titleLabel_->setMaxLineWidth(390);
    // Chinese text has no spaces to break at, so lines must be allowed to break between any two
    // characters.
    titleLabel_->setLineBreakWithoutSpace(true);
    titleLabel_->setTextColor(engine::Color8::white());
    titleLabel_->setHorizontalAlignment(engine::TextHAlignment::Center);
    titleLabel_->setVerticalAlignment(engine::TextVAlignment::Center);
    addChild(titleLabel_, 10);

    setTag(kPanelTag);
    return true;
}

void AlertLayer::setTitle(const std::string& text) {
    titleLabel_->setString(text);
}

// Only stores the names; buttons already on screen keep their pictures until the next
// updateMenu().
void AlertLayer::setPauseBtns(const std::string& cancelNormal, const std::string& cancelPressed,
                              const std::string& okNormal, const std::string& okPressed) {
    cancelNormal_ = cancelNormal;
    cancelPressed_ = cancelPressed;
    okNormal_ = okNormal;
    okPressed_ = okPressed;
}

// Measured from the title's box, not from its text, so the row stays put whatever the title says.
// With the box 296 high and centred 90 above the panel's middle, the row lies at 90 - 148 - 100 =
// -158, that is 158 below the middle.
float AlertLayer::buttonRowY() const {
    return titleLabel_->getPositionY() - titleLabel_->getContentSize().height / 2 - 100;
}

engine::Menu* AlertLayer::pictureButtons(const std::string& cancelNormal, const std::string& cancelPressed,
                                         const std::string& okNormal, const std::string& okPressed) {
    auto* cancel = engine::MenuItemImage::create(cancelNormal, cancelPressed,
                                                 [this](engine::Ref*) { answer(DialogResult::Cancel); });
    auto* ok = engine::MenuItemImage::create(okNormal, okPressed,
                                             [this](engine::Ref*) { answer(DialogResult::Ok); });
    engine::Menu* menu = engine::Menu::create(cancel, ok);
    menu->alignItemsHorizontallyWithPadding(kPictureGap);
    menu->setPosition(visibleSize().width / 2, buttonRowY());
    return menu;
}

// `count` text buttons from the text list; the first answers `first`, the second ok.
engine::Menu* AlertLayer::textButtons(DialogResult first, size_t count) {
    engine::Menu* menu = engine::Menu::create();
    for (size_t i = 0; i < count; ++i) {
        const std::string text = i < buttonTexts_.size() ? buttonTexts_[i].asString() : std::string();
        engine::Label* label = engine::Label::createWithSystemFont(text, kFont, kButtonFontSize);
        label->setTextColor(textColor);
        const DialogResult result = i == 0 ? first : DialogResult::Ok;
        menu->addChild(
            engine::MenuItemLabel::create(label, [this, result](engine::Ref*) { answer(result); }));
    }
    menu->alignItemsHorizontallyWithPadding(kTextGap);
    menu->setPosition(visibleSize().width / 2, buttonRowY());
    return menu;
}

engine::Menu* AlertLayer::switchButtons() {
    GameData* data = GameData::getInstance();
    const char* music = data->bMusicOn() ? "music_sound_on.png" : "music_sound_off.png";
    const char* sound = data->bSoundOn() ? "btn_sound_on.png" : "btn_sound_off.png";
    auto* musicItem =
        engine::MenuItemImage::create(music, music, [this](engine::Ref*) { answer(DialogResult::Cancel); });
    auto* soundItem =
        engine::MenuItemImage::create(sound, sound, [this](engine::Ref*) { answer(DialogResult::Ok); });
    engine::Menu* menu = engine::Menu::create(musicItem, soundItem);
    menu->alignItemsVerticallyWithPadding(kPictureGap);
    const engine::Size panelSize = panel_->getContentSize();
    menu->setPosition(visibleSize().width / 2, panel_->getPositionY() + panelSize.height / 2 + 20);
    return menu;
}

engine::Menu* AlertLayer::closeButton() {
    auto* close = engine::MenuItemImage::create(kCloseButton, kCloseButton,
                                                [this](engine::Ref*) { answer(DialogResult::Close); });
    return engine::Menu::create(close);
}

void AlertLayer::updateMenu(AlertType type) {
    alertType_ = type;
    for (engine::Menu* menu : menus_)
        menu->removeFromParent();
    menus_.clear();
    buttonMenu_ = nullptr;
    const engine::Point panelPos = panel_->getPosition();
    const engine::Size panelSize = panel_->getContentSize();
    switch (type) {
        case AlertTypeCancelOk:
            buttonMenu_ = pictureButtons("pause_cancel.png", "pause_cancel_press.png", "pause_ok.png",
                                         "pause_ok_press.png");
            break;
        case AlertTypeSwitches: {
            buttonMenu_ = switchButtons();
            engine::Menu* close = closeButton();
            close->setPosition(panelPos.x + panelSize.width + 10, panelPos.y + panelSize.height + 10);
            addChild(close, 2);
            menus_.push_back(close);
            break;
        }
        case AlertTypePictures:
            buttonMenu_ = pictureButtons(cancelNormal_, cancelPressed_, okNormal_, okPressed_);
            break;
        case AlertTypeTexts:
            buttonMenu_ = textButtons(DialogResult::Cancel, buttonTexts_.size() < 2 ? 1 : 2);
            break;
        case AlertTypeCloseOk:
            buttonMenu_ = textButtons(DialogResult::Close, 2);
            break;
        case AlertTypeNone:
            break;
    }
    if (buttonMenu_) {
        addChild(buttonMenu_, 2);
        menus_.push_back(buttonMenu_);
    }
    if (bShowClose) {
        engine::Menu* close = closeButton();
        const float buttonWidth = close->getChildren().at(0)->getContentSize().width;
        close->setPosition(panelPos.x + panelSize.width / 2 - buttonWidth / 2 - 16,
                           panelPos.y + panelSize.height / 2 - 36);
        addChild(close, 3);
        menus_.push_back(close);
    }
}

// The stored flag means "off", the reverse of what bMusicOn() reports, so true is saved when the
// music was on.
void AlertLayer::toggleMusic() {
    GameData* data = GameData::getInstance();
    if (data->bMusicOn()) {
        data->saveMusicOff(true);
        Audio::getInstance()->pauseBackgroundMusic();
    } else {
        data->saveMusicOff(false);
        Audio::getInstance()->resumeBackgroundMusic();
    }
}

void AlertLayer::toggleSound() {
    GameData* data = GameData::getInstance();
    if (data->bSoundOn()) {
        data->saveSoundOff(true);
        Audio::getInstance()->pauseEffect();
    } else {
        data->saveSoundOff(false);
        Audio::getInstance()->resumeEffect();
    }
}

void AlertLayer::answer(DialogResult result) {
    if (result != DialogResult::Close) Audio::getInstance()->playBtnSelect();
    if (alertType_ == AlertTypeSwitches && result != DialogResult::Close) {
        if (result == DialogResult::Cancel)
            toggleMusic();
        else
            toggleSound();
        updateMenu(AlertTypeSwitches);
        return;
    }
    if (owner_) owner_->answer(result);
}

}  // namespace game
