/*
 * Builds the settings overlay and handles its buttons and touches. create runs init, which calls
 * UISet to register the touch listener and add the panel, the button column and the close button.
 * Button presses meet in menuClicked, which tells them apart by tag; other touches go through
 * touchBegan, touchMoved and touchEnded, which share tap_ to tell a tap from a drag. Both paths
 * can remove the overlay while one of its own methods is running, so each first takes a reference
 * to it.
 */
#include "menus/SettingLayer.h"

#include <vector>

#include "data/GameData.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "ui/MenuItemImageTitle.h"
#include "util/Audio.h"
#include "util/LocalizeUtils.h"
#include "util/PlatformBridge.h"
#include "util/RatedKey.h"

namespace game {

namespace {

constexpr engine::ColorF kButtonColour{163 / 255.0f, 145 / 255.0f, 230 / 255.0f, 1.0f};
constexpr const char* kButtonImage = "menu_btn.png";

}  // namespace

// The new layer starts with one reference. On failure release gives it up and destroys the layer;
// on success autorelease hands it to the pool, so a caller that wants to keep the layer must add
// it to a parent or retain it.
SettingLayer* SettingLayer::create() {
    auto* layer = new SettingLayer();
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool SettingLayer::init() {
    if (!initWithColor(engine::Color8(0, 0, 0, 255))) return false;
    UISet();
    return true;
}

SettingLayer::~SettingLayer() {
    // The listener's callbacks hold a bare this, so it must not stay registered once the layer is
    // gone. listener_ is null when init failed before UISet.
    if (listener_) getEventDispatcher()->removeEventListener(listener_.get());
}

void SettingLayer::UISet() {
    engine::Director* director = engine::Director::getInstance();
    const engine::Size vs = director->getVisibleSize();

    listener_ = engine::EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [this](engine::Touch* touch, engine::Event*) { return touchBegan(touch); };
    listener_->onTouchMoved = [this](engine::Touch* touch, engine::Event*) { touchMoved(touch); };
    listener_->onTouchEnded = [this](engine::Touch* touch, engine::Event*) { touchEnded(touch); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_.get(), this);

    // Fully transparent, it only carries the panel. touchEnded converts touches into this node's
    // space, the space in which the panel's bounding box is given.
    container_ = engine::LayerColor::create(engine::Color8(255, 255, 255, 0));
    container_->setAnchorPoint({0, 0});
    addChild(container_, 0);

    panel_ = engine::Sprite::create("gf_bg.png");
    panel_->setPosition(vs.width / 2, vs.height / 2);
    container_->addChild(panel_, -1);

    updateBottomMenu();

    auto* close = engine::MenuItemImage::create("buy_close.png", "buy_close.png",
                                                [this](engine::Ref* sender) { menuClicked(sender); });
    close->setTag(kCloseTag);
    const engine::Size panel = panel_->getContentSize();
    closeMenu_ = engine::Menu::create(close);
    closeMenu_->setPosition(panel_->getPositionX() + panel.width / 2 - close->getContentSize().width / 2 - 16,
                            panel_->getPositionY() + panel.height / 2 - 36);
    addChild(closeMenu_, 3);
}

// Drops the old column and builds a new one, because the On or Off text is fixed when the sound
// button is created. The first call, from UISet, finds no column to remove. Whether Share appears
// is also decided anew on each call.
void SettingLayer::updateBottomMenu() {
    if (buttonMenu_) removeChild(buttonMenu_, true);
    const auto callback = [this](engine::Ref* sender) { menuClicked(sender); };
    // The helper borrows locals by reference and is used only within this call. The callback it
    // passes on captures just this, so the buttons can keep it after the function returns.
    const auto titled = [&](Tag tag, const char* key) {
        auto* button = MenuItemImageTitle::create(kButtonImage, kButtonImage, localized(key),
                                                  engine::TextHAlignment::Left, kButtonColour,
                                                  MenuItemImageTitle::kPressedGrey, callback);
        button->setTag(tag);
        return button;
    };

    std::vector<engine::MenuItem*> items;
    // Built apart from the other buttons, as it takes the state as a second text where they take
    // an alignment.
    auto* sound = MenuItemImageTitle::create(kButtonImage, kButtonImage, localized("Sound"),
                                             localized(GameData::getInstance()->bSoundAllOn() ? "On" : "Off"),
                                             kButtonColour, MenuItemImageTitle::kPressedGrey, callback);
    sound->setTag(kSoundTag);
    items.push_back(sound);
    if (isAllowExpand()) items.push_back(titled(kShareTag, "Share"));
    items.push_back(titled(kRateTag, "Rate It"));
    items.push_back(titled(kExitTag, "Exit"));

    engine::Director* director = engine::Director::getInstance();
    const engine::Size vs = director->getVisibleSize();
    const engine::Point vo = director->getVisibleOrigin();
    buttonMenu_ = engine::Menu::createWithArray(items);
    buttonMenu_->setPosition(vo.x + vs.width / 2, vo.y + vs.height / 2);
    buttonMenu_->alignItemsVerticallyWithPadding(kButtonGap);
    addChild(buttonMenu_, 2);
}

void SettingLayer::menuClicked(engine::Ref* sender) {
    // Closing removes this overlay from inside its own callback.
    engine::RefPtr<SettingLayer> self(this);
    // The cast is unchecked, so only nodes may be wired to this method; the tag alone decides what
    // happens.
    const int tag = static_cast<engine::Node*>(sender)->getTag();
    Audio* audio = Audio::getInstance();
    audio->playBtnSelect();
    engine::log("index:%d", tag);
    switch (tag) {
        case kSoundTag: {
            GameData* data = GameData::getInstance();
            if (data->bSoundAllOn()) {
                data->saveMusicOff(true);
                audio->pause();
            } else {
                data->saveMusicOff(false);
                audio->resume();
            }
            // Must follow saveMusicOff, since the rebuilt button reads the saved setting to choose
            // between On and Off.
            updateBottomMenu();
            break;
        }
        case kShareTag:
            PlatformBridge::share(localized(kShareTitle), localized(kShareText), kStorePage, "");
            break;
        case kRateTag:
            PlatformBridge::rateAndroid();
            break;
        case kCloseTag:
            removeFromParentAndCleanup(true);
            break;
        case kExitTag:
            engine::Director::getInstance()->end();
            break;
        default:
            break;
    }
}

// Returning true claims the touch, wherever it falls. Without it neither touchMoved nor touchEnded
// would be called, and the swallowing would not take effect.
bool SettingLayer::touchBegan(engine::Touch* /*touch*/) {
    tap_ = true;
    return true;
}

// Any reported move turns the touch into a drag; there is no minimum distance.
void SettingLayer::touchMoved(engine::Touch* /*touch*/) {
    tap_ = false;
}

void SettingLayer::touchEnded(engine::Touch* touch) {
    engine::RefPtr<SettingLayer> self(this);
    if (tap_) {
        engine::log("这是一次单击!");
        // The panel's box is relative to container_, so the screen location is converted before
        // the two are compared.
        const engine::Point local = container_->convertToNodeSpace(touch->getLocation());
        if (!panel_->getBoundingBox().containsPoint(local)) {
            tap_ = false;
            removeFromParentAndCleanup(true);
            return;
        }
    }
    tap_ = false;
}

}  // namespace game
