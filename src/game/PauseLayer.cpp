/*
 * Fills an in-game panel with one of two contents and turns the player's taps into events and
 * calls. init makes the shared pieces, a panel sprite, a title label and a touch listener;
 * setPauseType comes after it and adds either a horizontal table of modes or the menus of a video
 * offer. The table reads its entries back from this layer through list_, and a chosen entry leaves
 * as a custom event. Closing goes through closeBackdrop to the backdrop handed in from outside,
 * and type_ decides whether a plain tap may close too.
 */
#include "game/PauseLayer.h"

#include "data/CatalogueKeys.h"
#include "data/GameData.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/UserDefault.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/ui/TableView.h"
#include "game/PauseBgLayer.h"
#include "ui/CustomTableCell.h"
#include "ui/MenuItemImageTitle.h"
#include "ui/ShowHudBgLayer.h"
#include "ui/VxLayer.h"
#include "util/Audio.h"
#include "util/CustomEvents.h"
#include "util/DateText.h"
#include "util/DelayedCall.h"
#include "util/LocalizeUtils.h"

namespace game {

namespace {

constexpr const char* kTitleFont = "arial";
constexpr float kTitleFontSize = 36;
constexpr const char* kLookAdsKey = "kLookAdsKey";
constexpr float kStripY = 180;
constexpr float kTableY = 100;
constexpr float kTableHeight = 130;
// A plain tap this far above the strip's centre closes it.
constexpr float kCloseAboveStrip = 60;
constexpr float kModeChangeDelay = 0.1f;
// About half of the full 255, so the entry's picture still shows through the highlight.
constexpr uint8_t kHighlightOpacity = 125;
constexpr float kButtonGap = 20;
constexpr int kToastZOrder = 20;

engine::Size visibleSize() {
    return engine::Director::getInstance()->getVisibleSize();
}

// Channels run from 0 to 1, so each byte is divided by 255 as a float; an integer division would
// give 0 for anything below 255. For example 75, 191, 234 becomes about 0.29, 0.75, 0.92, with
// full alpha.
engine::ColorF fromBytes(int r, int g, int b) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f};
}

}  // namespace

PauseLayer* PauseLayer::create() {
    return engine::createAutoreleased<PauseLayer>();
}

bool PauseLayer::init() {
    // When the base class fails, init stops before panel_ and titleText_ exist, so they stay null.
    if (!initWithColor(engine::Color8::white())) return false;
    const engine::Size vs = visibleSize();

    panel_ = engine::Sprite::create("alert_bg.png");
    panel_->setAnchorPoint({0.5f, 0.5f});
    panel_->setPosition(vs.width / 2, vs.height / 2);
    addChild(panel_, -1);

    titleText_ = engine::Label::createWithSystemFont("hello", kTitleFont, kTitleFontSize);
    titleText_->setPosition(panel_->getPositionX(), panel_->getPositionY() + 90);
    // The text is centred both ways in a fixed box, so it stays centred on the label's position
    // whatever its number of lines. Lines wrap at 390, inside the 440 of the box.
    titleText_->setDimensions({440, 296});
    titleText_->setMaxLineWidth(390);
    // Lets text written without spaces, such as Chinese, wrap as well.
    titleText_->setLineBreakWithoutSpace(true);
    titleText_->setTextColor(engine::Color8::white());
    titleText_->setHorizontalAlignment(engine::TextHAlignment::Center);
    titleText_->setVerticalAlignment(engine::TextVAlignment::Center);
    addChild(titleText_, 10);

    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // Returning true claims the touch, which is what brings its moved and ended callbacks here.
    // The flag marks a possible tap until a move clears it.
    listener->onTouchBegan = [this](engine::Touch*, engine::Event*) {
        tapStarted_ = true;
        return true;
    };
    // Any reported movement turns the touch into a drag, and touchEnded then ignores it.
    listener->onTouchMoved = [this](engine::Touch*, engine::Event*) { tapStarted_ = false; };
    listener->onTouchEnded = [this](engine::Touch* touch, engine::Event*) { touchEnded(touch); };
    // Removed with the node.
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

// Also shows the label again, because buildModeStrip hides it; a call after the strip is built
// brings the title back over it.
void PauseLayer::setTitle(const std::string& text) {
    titleText_->setVisible(true);
    titleText_->setString(text);
}

// Call it after init, whose panel and title the builders use, and once per layer: each call adds
// new nodes and removes none from an earlier call. The type is stored first and is what touchEnded
// checks later.
void PauseLayer::setPauseType(PauseType type) {
    type_ = type;
    if (type == PauseTypeModes)
        buildModeStrip();
    else if (type == PauseTypeVideoOffer)
        buildVideoOffer();
}

// Does nothing while no backdrop is set.
void PauseLayer::closeBackdrop() {
    if (backdrop_) backdrop_->closeClicked();
}

// Acts only on a touch that began here and did not move. With the strip centred at y 180, the tap
// must end above 240 to close; for the video offer it is only logged.
void PauseLayer::touchEnded(engine::Touch* touch) {
    if (!tapStarted_) return;
    tapStarted_ = false;
    engine::log(engine::LogLevel::Info, "这是一次单击!");
    if (type_ == PauseTypeModes && stripBackground_ &&
        touch->getLocation().y > stripBackground_->getPositionY() + kCloseAboveStrip)
        closeBackdrop();
}

// ---- Mode strip

void PauseLayer::buildModeStrip() {
    // The strip stands alone: the generic panel and its placeholder title stay hidden.
    panel_->setVisible(false);
    titleText_->setVisible(false);
    const engine::Size vs = visibleSize();
    stripBackground_ = engine::Sprite::create("modebg@2x.png");
    stripBackground_->setPosition(vs.width * 0.5f, kStripY);
    addChild(stripBackground_, -1);

    // Twenty narrower than the strip's picture, which leaves 10 free at each side once the table
    // is centred.
    const engine::Size tableSize(stripBackground_->getContentSize().width - 20, kTableHeight);
    modeTable_ = engine::TableView::create(this, tableSize);
    modeTable_->setClippingToBounds(true);
    modeTable_->setAnchorPoint({0, 0});
    // The anchor is the lower left corner, so half the table's own width is taken off to centre
    // it.
    modeTable_->setPosition(vs.width * 0.5f - tableSize.width * 0.5f, kTableY);
    modeTable_->setDirection(engine::TableView::Direction::Horizontal);
    modeTable_->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TopDown);
    modeTable_->setDelegate(this);
    addChild(modeTable_, 1);

    // The list must be filled before the reload, which asks numberOfCellsInTableView for its size
    // and tableCellAtIndex for its records.
    list_ = GameData::getInstance()->getModeList();
    modeTable_->reloadData();
}

ssize_t PauseLayer::numberOfCellsInTableView(engine::TableView*) {
    return static_cast<ssize_t>(list_.size());
}

engine::Size PauseLayer::tableCellSizeForIndex(engine::TableView*, ssize_t) {
    return {kCellWidth, kCellHeight};
}

// Reuses a cell the table has given back when it still carries an entry sprite, and only swaps the
// picture; otherwise it builds a new cell with a sprite under kEntryTag, so that the next reuse
// finds it.
engine::TableViewCell* PauseLayer::tableCellAtIndex(engine::TableView* table, ssize_t index) {
    const engine::VariantMap& record = list_.at(static_cast<size_t>(index)).asMap();
    // The flag is compared as text: exactly "1" selects the normal picture, and any other value
    // the dark one.
    const std::string picture = record.get(ModeKey::kBuy).asString() == "1"
                                    ? record.get(ModeKey::kSquareButton).asString()
                                    : record.get(ModeKey::kSquareButtonDark).asString();
    auto* cell = dynamic_cast<CustomTableCell*>(table->dequeueCell());
    // With no cell to reuse, both pointers end up null and the else branch runs. The sprite
    // declared here is still in scope there and receives the new one.
    if (auto* sprite = cell ? dynamic_cast<engine::Sprite*>(cell->getChildByTag(kEntryTag)) : nullptr) {
        sprite->setTexture(picture);
    } else {
        cell = CustomTableCell::create();
        sprite = engine::Sprite::create(picture);
        sprite->setTag(kEntryTag);
        sprite->setPosition(kCellWidth / 2, kCellHeight / 2);
        cell->addChild(sprite);
    }
    // Needed on both paths, since a reused cell still holds the record of the entry it showed
    // before.
    cell->updateCellByData(record);
    return cell;
}

void PauseLayer::tableCellTouched(engine::TableView*, engine::TableViewCell* cell) {
    Audio::getInstance()->playBtnSelect();
    // The index is read now and captured by value, because the cell may show another entry, or be
    // gone, when the delayed call runs 0.1 s later. It is the entry's position in list_, and the
    // event carries only this number.
    const ssize_t index = cell->getIdx();
    engine::log(engine::LogLevel::Info, "tag:%zd", index);
    delayCallFunc(kModeChangeDelay, this, [index] {
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
            kModeChangedEvent, engine::userDataFromInt(static_cast<int>(index)));
    });
}

// Lays a half-transparent picture over the entry, centred on its sprite and above it at z-order 3.
// The tag is how tableCellUnhighlight finds it again.
void PauseLayer::tableCellHighlight(engine::TableView*, engine::TableViewCell* cell) {
    engine::log(engine::LogLevel::Info, "High light");
    engine::Sprite* highlight = engine::Sprite::create("modepress@2x.png");
    highlight->setTag(kHighlightTag);
    highlight->setOpacity(kHighlightOpacity);
    if (engine::Node* entry = cell->getChildByTag(kEntryTag)) highlight->setPosition(entry->getPosition());
    cell->addChild(highlight, 3);
}

void PauseLayer::tableCellUnhighlight(engine::TableView*, engine::TableViewCell* cell) {
    engine::log(engine::LogLevel::Info, "Unhigh light");
    cell->removeChildByTag(kHighlightTag);
}

// ---- Video offer

void PauseLayer::buildVideoOffer() {
    const engine::Size vs = visibleSize();
    // The offer is laid out from the panel's centre and size, so its buttons follow the picture if
    // that changes.
    const engine::Point panelPos = panel_->getPosition();
    const engine::Size panelSize = panel_->getContentSize();

    auto* close = engine::MenuItemImage::create("buy_close.png", "buy_close.png",
                                                [this](engine::Ref*) { awakeForGameOverCliked(); });
    closeMenu_ = engine::Menu::create(close);
    // Inside the panel's upper-right corner, where the shop and the alerts keep their close buttons.
    closeMenu_->setPosition(panelPos.x + panelSize.width / 2 - close->getContentSize().width / 2 - 16,
                            panelPos.y + panelSize.height / 2 - 36);
    addChild(closeMenu_, 2);

    auto* cancel = MenuItemImageTitle::create(
        "menu_btn_m.png", "menu_btn_m.png", localized("Cancel"), engine::TextHAlignment::Left,
        fromBytes(75, 191, 234), MenuItemImageTitle::kPressedGrey, [this](engine::Ref*) { cancelClicked(); });
    cancel->setTag(0);
    auto* watch = MenuItemImageTitle::create("menu_btn_m.png", "menu_btn_m.png", localized("View Videos"),
                                             engine::TextHAlignment::Left, fromBytes(255, 120, 102),
                                             MenuItemImageTitle::kPressedGrey,
                                             [this](engine::Ref*) { awakeForFreeClicked(); });
    watch->setTag(1);
    buttonMenu_ = engine::Menu::create(cancel, watch);
    // Items stand in the order they were given, with Cancel on the left and 20 between the two.
    buttonMenu_->alignItemsHorizontallyWithPadding(kButtonGap);
    // The panel's centre less half its height is its lower edge; the buttons sit 100 above that.
    buttonMenu_->setPosition(vs.width * 0.5f, panelPos.y - panelSize.height * 0.5f + 100);
    addChild(buttonMenu_, 2);
}

void PauseLayer::cancelClicked() {
    Audio::getInstance()->playBtnSelect();
    closeBackdrop();
    postCloseEvent();
}

void PauseLayer::awakeForGameOverCliked() {
    closeBackdrop();
}

void PauseLayer::postCloseEvent() {
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(kBuyLayerClosedBackEvent,
                                                                               engine::userDataFromInt(0));
}

// Checks the day's allowance first and answers with a toast when it is used up. The date and the
// count are stored only after the game layer has accepted the request, so a refused one costs
// nothing.
void PauseLayer::awakeForFreeClicked() {
    const std::string today = getDate();
    GameData* data = GameData::getInstance();
    if (!data->bLookAdsForResume()) {
        showNoVideosToday();
        return;
    }
    // Without a game layer, or when it returns 0, nothing is saved and the offer stays open for
    // another tap.
    if (!gameLayer_ || gameLayer_->lookAdsForReplay() == 0) return;
    engine::UserDefault::getInstance()->setStringForKey(kLookAdsKey, today);
    data->saveLookAdsForResume();
    closeBackdrop();
}

// A toast over the panel's title for 1.5 s; it takes no touches, so the buttons stay usable meanwhile.
void PauseLayer::showNoVideosToday() {
    ShowHudBgLayer* toast = ShowHudBgLayer::create(false);
    if (!toast) return;
    // Makes the toast's own veil invisible, so that only its content appears over the offer.
    toast->setOpacity(0);
    toast->setTitle(localized("No Videos today"));
    toast->setTitlePos(toast->getContent()->getPanelSprite()->getPosition());
    // Moves the whole toast by the distance between title and panel. init puts the title 90 above
    // the panel, so the offset is (0, 90) and the message lands on the title.
    toast->setPosition(0, titleText_->getPositionY() - panel_->getPositionY());
    addChild(toast, kToastZOrder);
    toast->show(true);
}

}  // namespace game
