#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/LayerColor.h"

namespace engine {
class EventListenerTouchOneByOne;
class Menu;
class Ref;
class Sprite;
class Touch;
}  // namespace engine

namespace game {

// The settings overlay of the main menu: on a dimmed veil, a panel with a column of buttons: the sound switch
// reading On or Off, Share (once the build is rated or accepted by the version check), Rate It and Exit, and
// a close button at the panel's corner. Every touch is swallowed; a tap outside the panel closes the overlay,
// a drag does not.
class SettingLayer : public engine::LayerColor {
public:
    enum Tag { kSoundTag = 0, kShareTag = 1, kRateTag = 2, kCloseTag = 10, kExitTag = 12 };
    static constexpr float kButtonGap = 20;
    // The string-table keys of the first texts handed to the Java part's sharing (in the device language),
    // and the game's page in the application store.
    static constexpr const char* kShareTitle = "share title";
    static constexpr const char* kShareText = "share text";
    static constexpr const char* kStorePage =
        "https://play.google.com/store/apps/details?id=com.tanglefox.words";

    // Autoreleased; null when initialisation fails.
    static SettingLayer* create();
    bool init() override;
    ~SettingLayer() override;

    // Rebuilds the button column (after the sound switch changed).
    void updateBottomMenu();
    void menuClicked(engine::Ref* sender);

    engine::Sprite* getPanel() const { return panel_; }
    engine::Menu* getButtonMenu() const { return buttonMenu_; }
    engine::Menu* getCloseMenu() const { return closeMenu_; }

private:
    SettingLayer() = default;
    void UISet();
    bool touchBegan(engine::Touch* touch);
    void touchMoved(engine::Touch* touch);
    void touchEnded(engine::Touch* touch);

    engine::RefPtr<engine::EventListenerTouchOneByOne> listener_;
    bool tap_ = false;
    engine::LayerColor* container_ = nullptr;
    engine::Sprite* panel_ = nullptr;
    engine::Menu* buttonMenu_ = nullptr;
    engine::Menu* closeMenu_ = nullptr;
};

}  // namespace game
