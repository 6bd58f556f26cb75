#pragma once

#include <string>
#include <vector>

#include "engine/base/Variant.h"
#include "engine/scene/LayerColor.h"
#include "ui/DialogResult.h"

namespace engine {
class Label;
class Menu;
class Sprite;
}  // namespace engine

namespace game {

class AlertBgLayer;

// The panel of an alert: the picture "alert_bg.png" centred on the screen, a multi-line title and one button
// set. It swallows every touch that begins, so nothing under the dialog reacts (its own buttons, being
// children, see touches first). The veil (AlertBgLayer) owns it and reports the answers.
class AlertLayer : public engine::LayerColor {
public:
    enum AlertType {
        // "pause_cancel.png" (cancel) and "pause_ok.png" (ok).
        AlertTypeCancelOk = 0,
        AlertTypeNone = 1,
        // Music and sound switches, and a close button.
        AlertTypeSwitches = 2,
        // Two picture buttons given by setPauseBtns.
        AlertTypePictures = 3,
        // One or two text buttons: entry 0 answers cancel, entry 1 ok.
        AlertTypeTexts = 4,
        // Two text buttons: entry 0 answers close, entry 1 ok.
        AlertTypeCloseOk = 5,
    };

    static constexpr int kPanelTag = 9;

    static AlertLayer* create();
    bool init() override;

    void setAlertBgLayer(AlertBgLayer* owner) { owner_ = owner; }
    void setTitle(const std::string& text);
    // Type 3's pictures: cancel normal and pressed, ok normal and pressed.
    void setPauseBtns(const std::string& cancelNormal, const std::string& cancelPressed,
                      const std::string& okNormal, const std::string& okPressed);
    // Types 4 and 5's button texts.
    void setPauseBtnsVec(const engine::VariantVector& texts) { buttonTexts_ = texts; }
    // Stores the type and builds its buttons (an earlier button menu is removed first).
    void updateMenu(AlertType type);
    AlertType getAlertType() const { return alertType_; }

    engine::Label* getTitleLabel() const { return titleLabel_; }
    engine::Sprite* getPanelSprite() const { return panel_; }
    engine::Menu* getButtonMenu() const { return buttonMenu_; }

    // Colour of the text buttons; white by default.
    engine::Color8 textColor = engine::Color8::white();
    // Every button set also gets a close button at the panel's upper right corner.
    bool bShowClose = false;

private:
    template <typename T>
    friend T* engine::createAutoreleased();
    AlertLayer() = default;
    engine::Menu* pictureButtons(const std::string& cancelNormal, const std::string& cancelPressed,
                                 const std::string& okNormal, const std::string& okPressed);
    engine::Menu* textButtons(DialogResult first, size_t count);
    engine::Menu* switchButtons();
    engine::Menu* closeButton();
    float buttonRowY() const;
    void answer(DialogResult result);
    void toggleMusic();
    void toggleSound();

    AlertBgLayer* owner_ = nullptr;
    AlertType alertType_ = AlertTypeNone;
    engine::Sprite* panel_ = nullptr;
    engine::Label* titleLabel_ = nullptr;
    engine::Menu* buttonMenu_ = nullptr;
    // Every menu of the current button set, the close buttons included.
    std::vector<engine::Menu*> menus_;
    std::string cancelNormal_, cancelPressed_, okNormal_, okPressed_;
    engine::VariantVector buttonTexts_;
};

}  // namespace game
