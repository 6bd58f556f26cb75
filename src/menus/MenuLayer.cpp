/*
 * Builds the main menu and leads from it to the other screens. init registers the event listeners,
 * lays out the buttons in rows measured from the visible centre, then starts the pulse, the
 * bubbles and the version check. The buttons share one callback, menuClicked, which tells them
 * apart by tag and either replaces the scene or adds an overlay to this layer. Listeners and
 * callbacks hold a plain pointer to the layer, so the destructor has to unregister the listeners.
 */
#include "menus/MenuLayer.h"

#include "data/GameData.h"
#include "engine/actions/ScaleActions.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "game/GameLayer.h"
#include "menus/ModesLayer.h"
#include "menus/NotebookLayer.h"
#include "menus/SettingLayer.h"
#include "store/BuybgLayer.h"
#include "store/VersionCheck.h"
#include "ui/MenuItemImageTitle.h"
#include "util/Audio.h"
#include "util/CustomEvents.h"
#include "util/LocalizeUtils.h"
#include "util/PlatformBridge.h"

namespace game {

namespace {

constexpr float kMenuGap = 20;
constexpr float kPulseScale = 1.1f;
// Growing and shrinking take 0.5 s each, so a button is back at rest before the next one starts
// after 1.5 s.
constexpr float kPulseHalf = 0.5f;

// Turns 0 to 255 channels into 0 to 1, opaque: 75, 191, 234 becomes about 0.29, 0.75, 0.92.
engine::ColorF fromBytes(int r, int g, int b) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f};
}

}  // namespace

MenuLayer* MenuLayer::create() {
    return engine::createAutoreleased<MenuLayer>();
}

// The custom listeners were added with a fixed priority, not for this node, so they are removed
// one by one; left registered, their lambdas would call a destroyed layer. The second call removes
// listeners tied to the node itself.
MenuLayer::~MenuLayer() {
    engine::EventDispatcher* dispatcher = getEventDispatcher();
    for (const engine::RefPtr<engine::EventListenerCustom>& listener : listeners_)
        dispatcher->removeEventListener(listener.get());
    dispatcher->removeEventListenersForTarget(this);
    removed_ = true;
}

// A failed base initialisation returns before a listener is registered or a child is added.
bool MenuLayer::init() {
    if (!initWithColor(engine::Color8(255, 255, 255, 255))) return false;
    createCustomEventDispatcher();

    engine::Director* director = engine::Director::getInstance();
    const engine::Size vs = director->getVisibleSize();
    const engine::Point vo = director->getVisibleOrigin();
    const engine::Point centre(vo.x + vs.width / 2, vo.y + vs.height / 2);

    auto* background = engine::Sprite::create("menu_bg.png");
    background->setPosition(centre);
    addChild(background, 0);
    auto* logo = engine::Sprite::create("menu_cat_log.png");
    logo->setPosition(centre.x, centre.y + 300);
    addChild(logo, 2);

    MenuItemImageTitle* play = makeButton(kPlayTag, "menu_btn.png", "Play", fromBytes(75, 191, 234));
    MenuItemImageTitle* daily =
        makeButton(kDailyTag, "menu_btn.png", "Daily puzzle", fromBytes(255, 120, 102));
    // This must come before the pulse list is filled below, which asks isEnabled to decide whether
    // the button belongs in it.
    daily->setTouchEnable(!GameData::getInstance()->bPlayForEveryDay());
    engine::Menu* first = addMenu({play, daily}, true, {centre.x, centre.y - 20});

    MenuItemImageTitle* shop = makeButton(kShopTag, "menu_btn_m.png", "Shop", fromBytes(204, 204, 0));
    MenuItemImageTitle* setting =
        makeButton(kSettingTag, "menu_btn_m.png", "Setting", fromBytes(163, 145, 230));
    // Rows are placed from the one above: 20 below the centre, then 200 and 120 further down. With
    // the centre at y 480 they stand at 460, 260 and 140, so moving the first row moves the others
    // too.
    engine::Menu* second = addMenu({shop, setting}, false, {centre.x, first->getPositionY() - 200});

    // Built without makeButton because it has no title and no tint; it therefore needs its own tag
    // and its own entry in buttons_, or getButton wouldn't find it.
    auto* rate = MenuItemImageTitle::create("menu_rate_icon.png", "menu_rate_icon.png", "",
                                            engine::TextHAlignment::Left, MenuItemImageTitle::kUntinted,
                                            MenuItemImageTitle::kPressedGrey,
                                            [this](engine::Ref* sender) { menuClicked(sender); });
    rate->setTag(kRateTag);
    buttons_.push_back(rate);
    engine::Menu* third = addMenu({rate}, false, {second->getPositionX(), second->getPositionY() - 120});

    // Beside the rating icon, at the left edge: clear of the logo and of every other button.
    MenuItemImageTitle* notebook =
        makeButton(kNotebookTag, "menu_btn_m.png", "Notebook", fromBytes(80, 180, 170));
    // Half the button's width is added because the menu is placed by its centre: a button 200 wide
    // gets x = left edge + 120, which leaves a gap of 20.
    addMenu({notebook}, false,
            {vo.x + kMenuGap + notebook->getContentSize().width / 2, third->getPositionY()});

    // The order here is the order of the pulse. With the daily puzzle closed, the list has four
    // entries and the later buttons move up one slot.
    pulseList_.pushBack(play);
    if (daily->isEnabled()) pulseList_.pushBack(daily);
    pulseList_.pushBack(shop);
    pulseList_.pushBack(setting);
    pulseList_.pushBack(rate);

    runScaleTimer();
    createBezierBubleRandom();
    serverCheck();
    return true;
}

// The same picture serves both states; the colours make the difference. buttons_ holds plain
// pointers, so a button has to go into a menu of this layer that keeps it alive.
MenuItemImageTitle* MenuLayer::makeButton(Tag tag, const char* image, const char* titleKey,
                                          engine::ColorF colour) {
    auto* button = MenuItemImageTitle::create(image, image, localized(titleKey), engine::TextHAlignment::Left,
                                              colour, MenuItemImageTitle::kPressedGrey,
                                              [this](engine::Ref* sender) { menuClicked(sender); });
    button->setTag(tag);
    buttons_.push_back(button);
    return button;
}

// Z-order 2 puts the buttons above the background (0) and the bubbles (1).
engine::Menu* MenuLayer::addMenu(const std::vector<engine::MenuItem*>& items, bool vertical,
                                 engine::Point position) {
    engine::Menu* menu = engine::Menu::createWithArray(items);
    if (vertical)
        menu->alignItemsVerticallyWithPadding(kMenuGap);
    else
        menu->alignItemsHorizontallyWithPadding(kMenuGap);
    menu->setPosition(position);
    addChild(menu, 2);
    return menu;
}

// Null when no button with the tag has been made, for example before init.
MenuItemImageTitle* MenuLayer::getButton(Tag tag) const {
    for (MenuItemImageTitle* button : buttons_)
        if (button->getTag() == tag) return button;
    return nullptr;
}

// Call once per layer: a second call would register both handlers again, and each event would then
// be handled twice. The listeners are also kept in listeners_, from which the destructor removes
// them.
void MenuLayer::createCustomEventDispatcher() {
    engine::EventDispatcher* dispatcher = getEventDispatcher();
    auto* ads = engine::EventListenerCustom::create(
        kLookAdsCallBackEvent,
        [this](engine::EventCustom* event) { lookAdsCallBack(event->getUserDataInt()); });
    dispatcher->addEventListenerWithFixedPriority(ads, 1);
    listeners_.push_back(ads);
    auto* bought = engine::EventListenerCustom::create(
        kBuyLayerCallBackEvent,
        [this](engine::EventCustom* event) { buyLayerCallBack(event->getUserDataInt()); });
    dispatcher->addEventListenerWithFixedPriority(bought, 1);
    listeners_.push_back(bought);
}

void MenuLayer::lookAdsCallBack(int data) {
    engine::log(engine::LogLevel::Info, "onCustomEvent data = %d", data);
}

void MenuLayer::buyLayerCallBack(int /*data*/) {
    if (removed_) {
        engine::log(engine::LogLevel::Info, "该layer已经被移除!");
        return;
    }
    refreshMenu();
}

// Starting from 0 makes the pulse begin with the first entry; the key is what runScaleAnimate
// later uses to stop the timer.
void MenuLayer::runScaleTimer() {
    pulseCounter_ = 0;
    schedule([this](float dt) { runScaleAnimate(dt); }, kPulseInterval, kPulseKey);
}

// The counter picks one of five slots: tick 7 gives slot 2, the shop when the daily puzzle is
// open. With only four entries slot 4 is empty, and that tick is a pause.
void MenuLayer::runScaleAnimate(float /*dt*/) {
    const int index = pulseCounter_ % kPulseSlots;
    engine::MenuItem* item = static_cast<size_t>(index) < pulseList_.size() ? pulseList_.at(index) : nullptr;
    // Counted before the empty-slot check, so pauses use up ticks as well. 1000 ticks at 1.5 s end
    // the pulse after 1500 s, 200 turns per slot.
    if (++pulseCounter_ >= kPulseTicks) unschedule(kPulseKey);
    if (!item) return;
    item->setLocalZOrder(index);
    // Both steps scale to fixed sizes, not by a factor of the current one, so repeated pulses
    // can't make a button drift in size.
    item->runAction(engine::Sequence::create(engine::ScaleTo::create(kPulseHalf, kPulseScale),
                                             engine::ScaleTo::create(kPulseHalf, 1.0f)));
}

void MenuLayer::menuClicked(engine::Ref* sender) {
    const int tag = static_cast<engine::Node*>(sender)->getTag();
    Audio::getInstance()->playBtnSelect();
    engine::log(engine::LogLevel::Info, "index:%d", tag);
    switch (tag) {
        case kPlayTag:
            engine::Director::getInstance()->replaceScene(ModesLayer::scene());
            break;
        case kDailyTag: {
            // The daily puzzle has no catalogue record to pass, so it opens in the endless mode
            // with an empty one.
            engine::VariantMap none;
            GameLayer::openLevel(GameModeUltimatePK, none, false);
            break;
        }
        case kShopTag:
            gotoShop();
            break;
        case kSettingTag:
            openSettings();
            break;
        case kRateTag:
            PlatformBridge::rateAndroid();
            break;
        case kNotebookTag:
            openNotebook();
            break;
        default:
            break;
    }
}

// The buy mode is set before the overlay joins the menu; if creation fails, the menu stays as it
// is.
void MenuLayer::gotoShop() {
    BuybgLayer* shop = BuybgLayer::create(BuyLayer::BuyCellModeCoins);
    if (!shop) return;
    shop->setOpacity(kShopOpacity);
    shop->setPosition(engine::Director::getInstance()->getVisibleOrigin());
    shop->setBuyMode(BuyLayer::BuyModeDefault);
    addChild(shop, kShopZOrder);
}

void MenuLayer::serverCheck() {
    VersionCheck::start();
}

void MenuLayer::openSettings() {
    SettingLayer* settings = SettingLayer::create();
    if (!settings) return;
    // 140 of 255, about 55 % opaque. Z-order 11 puts the settings above the buttons and the shop,
    // which are at 2.
    settings->setOpacity(140);
    settings->setPosition(0, 0);
    settings->setTag(kSettingLayerTag);
    addChild(settings, kSettingLayerZOrder);
}

void MenuLayer::openNotebook() {
    if (NotebookLayer* notebook = NotebookLayer::create()) addChild(notebook, kNotebookZOrder);
}

}  // namespace game
