#pragma once

#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/base/RefVector.h"
#include "engine/ui/MenuItem.h"
#include "menus/BubbleDrift.h"
#include "ui/VxLayer.h"

namespace engine {
class EventListenerCustom;
class Menu;
}  // namespace engine

namespace game {

class MenuItemImageTitle;

// The main menu: background, logo and five buttons (Play, Daily puzzle, Shop, Setting and the rating icon).
// The buttons pulse one after another, one every 1.5 s; three bubbles drift across the screen. The daily
// puzzle's button is closed (covered) once today's prize is taken. Each new menu runs the version check.
// A sixth button, the notebook of idioms found, sits in the free corner left of the rating icon and does not
// pulse.
class MenuLayer : public VxLayer {
public:
    enum Tag { kPlayTag = 0, kDailyTag = 1, kShopTag = 2, kSettingTag = 3, kRateTag = 4, kNotebookTag = 5 };
    static constexpr float kPulseInterval = 1.5f;
    static constexpr int kPulseSlots = 5;
    static constexpr int kPulseTicks = 1000;
    static constexpr const char* kPulseKey = "runScaleAnimate";
    // The settings overlay: its tag, dimming and z-order over the menu.
    static constexpr int kSettingLayerTag = 1;
    static constexpr int kSettingLayerZOrder = 11;
    static constexpr uint8_t kShopOpacity = 100;
    static constexpr int kShopZOrder = 2;
    static constexpr int kNotebookZOrder = 11;

    // Autoreleased; null when initialisation fails.
    static MenuLayer* create();
    bool init() override;
    ~MenuLayer() override;

    void menuClicked(engine::Ref* sender);
    // Opens the shop overlay over the menu.
    void gotoShop();
    // Asks the version-check service about this build unless it was rated or accepted already
    // (VersionCheck). The answer arrives in a later frame; nothing waits for it.
    void serverCheck();
    // The button pulse: every 1.5 s the next entry of the pulse list grows to 1.1 and back, 1000 times.
    void runScaleTimer();
    void runScaleAnimate(float dt);
    void createBezierBubleRandom() { bubbles_.createBezierBubleRandom(this); }
    void createCustomEventDispatcher();
    void lookAdsCallBack(int data);
    void buyLayerCallBack(int data);
    // The menu shows no coin balance: nothing to refresh.
    void refreshMenu() override {}

    MenuItemImageTitle* getButton(Tag tag) const;
    const engine::RefVector<engine::MenuItem>& getPulseList() const { return pulseList_; }
    const BubbleDrift& getBubbles() const { return bubbles_; }

private:
    template <typename T>
    friend T* engine::createAutoreleased();
    MenuLayer() = default;
    engine::Menu* addMenu(const std::vector<engine::MenuItem*>& items, bool vertical, engine::Point position);
    MenuItemImageTitle* makeButton(Tag tag, const char* image, const char* titleKey, engine::ColorF colour);
    void openSettings();
    void openNotebook();

    engine::RefVector<engine::MenuItem> pulseList_;
    int pulseCounter_ = 0;
    BubbleDrift bubbles_;
    // Held, so that the destructor never removes a newer listener that took a released one's address.
    std::vector<engine::RefPtr<engine::EventListenerCustom>> listeners_;
    std::vector<MenuItemImageTitle*> buttons_;
    bool removed_ = false;
};

}  // namespace game
