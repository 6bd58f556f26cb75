/*
 * Builds the shop panel, fills its table with coin packs and turns a tapped row into a purchase or
 * a rewarded video. initWithCellMode sets up the touch listener, picture, table and close button,
 * then loads packs_ from the file and reloads the table. The table asks for rows through the data
 * source methods, which build a cell or refill a queued one, and reports touches that end in
 * menuClicked. Rows and taps both use the row index to reach packs_, so the list must not change
 * without a reload. Closing runs through the owning veil and ends with an event.
 */
#include "store/BuyLayer.h"

#include "data/CatalogueKeys.h"
#include "data/ShopKeys.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/FileUtils.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "store/BuybgLayer.h"
#include "ui/CustomTableCell.h"
#include "util/Audio.h"
#include "util/CustomEvents.h"
#include "util/Identifiers.h"
#include "util/LocalizeUtils.h"
#include "util/PlatformBridge.h"
#include "util/TextUtils.h"

namespace game {

namespace {

constexpr const char* kFont = "arial";
constexpr const char* kPanelPicture = "buy_bg@2x.png";
constexpr const char* kCellPicture = "buy_cell_bg@2x.png";
constexpr const char* kFreeCellPicture = "buy_cell_bg_free@2x.png";
constexpr const char* kCloseButton = "buy_close.png";
constexpr float kCloseScale = 1.2f;

std::string text(const engine::VariantMap& pack, const char* key) {
    return pack.get(key).asString();
}

engine::Label* whiteLabel(const std::string& string, float size) {
    engine::Label* label = engine::Label::createWithSystemFont(string, kFont, size);
    label->setTextColor(engine::Color8::white());
    label->setHorizontalAlignment(engine::TextHAlignment::Center);
    return label;
}

}  // namespace

// The new panel starts with one reference: release destroys it when initialisation fails, and
// autorelease passes it to the pool otherwise. The caller must add the panel to a parent or retain
// it to keep it.
BuyLayer* BuyLayer::create(BuyCellMode cellMode) {
    auto* layer = new BuyLayer();
    if (!layer->initWithCellMode(cellMode)) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

BuyLayer::~BuyLayer() {
    // table_ is still null when initialisation failed before the table was made.
    if (table_) {
        table_->setDataSource(nullptr);
        table_->setDelegate(nullptr);
    }
}

bool BuyLayer::initWithCellMode(BuyCellMode cellMode) {
    if (!initWithColor(engine::Color8::white())) return false;
    cellMode_ = cellMode;

    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // Claiming every touch that begins is what makes the swallowing work; nothing further is done
    // with it.
    listener->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    // Removed with the panel (a node's destructor removes the listeners it is the target of).
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    engine::log("123");

    const engine::Size vs = engine::Director::getInstance()->getVisibleSize();
    bg_ = engine::Sprite::create(kPanelPicture);
    bg_->setPosition(vs.width / 2, vs.height / 2);
    addChild(bg_, -1);
    const engine::Size bgSize = bg_->getContentSize();

    // The table starts below the panel's head (the close button) and ends kTableFoot above the panel's
    // lower edge, so that the last row lies inside the panel; rows are kCellHeight high to fit all of them.
    const float tableTop = vs.height / 2 + (bgSize.height - 50) / 2 - 60;
    // With the 780-high panel the top lies 365 - 60 = 305 above the screen's centre and the bottom
    // 390 - 12 = 378 below it. That makes the table 683 high, enough for six rows of 112 (672).
    const float tableBottom = vs.height / 2 - bgSize.height / 2 + kTableFoot;
    const engine::Size tableSize(bgSize.width - 20, tableTop - tableBottom);
    // packs_ is still empty here, so a request for the row count during creation is answered with
    // 0. That matters because the cell builders read table_, which is assigned only when create
    // returns.
    table_ = engine::TableView::create(this, tableSize);
    table_->setAnchorPoint({0, 0});
    table_->setPosition((vs.width - tableSize.width) / 2, tableBottom);
    table_->setDirection(engine::TableView::Direction::Vertical);
    table_->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TopDown);
    table_->setDelegate(this);
    addChild(table_, 1);

    auto* close =
        engine::MenuItemImage::create(kCloseButton, kCloseButton, [this](engine::Ref*) { closeClicked(); });
    close->setScale(kCloseScale);
    closeMenu_ = engine::Menu::create(close);
    closeMenu_->setPosition(bg_->getPositionX() + bgSize.width / 2 - close->getContentSize().width / 2 - 16,
                            bg_->getPositionY() + bgSize.height / 2 - 36);
    addChild(closeMenu_, 3);

    // Loaded only now that table_ is set and placed; the reload then makes the table ask for its
    // rows again, this time with records to show.
    loadPacks();
    if (!packs_.empty()) table_->reloadData();
    return true;
}

void BuyLayer::loadPacks() {
    engine::FileUtils& files = engine::FileUtils::getInstance();
    if (!files.isFileExist(kPackListFile)) {
        engine::log("error! file is not exist!");
        packs_.clear();
        return;
    }
    engine::VariantMap root = files.getValueMapFromFile(kPackListFile);
    // A missing list, or an entry that is not a list, leaves the shop with no packs instead of
    // failing. The list can be moved out because root is a local that is dropped right after.
    engine::Variant* items = root.find(CatalogueKey::kItems);
    packs_ = items && items->isVector() ? std::move(items->asVector()) : engine::VariantVector();
}

std::string BuyLayer::coinText(const engine::VariantMap& pack) {
    // The English table's word carries its own leading blank for the texts that join it directly ("-60
    // Coins"); here the blank comes from the format, so it is not doubled.
    std::string word = localized("Coins");
    // " Coins" becomes "Coins", so a pack of 60 reads "60 Coins". A word of blanks only is erased
    // whole, as the search then returns npos.
    word.erase(0, word.find_first_not_of(' '));
    return text(pack, PackKey::kCoins) + " " + word;
}

std::string BuyLayer::priceText(const engine::VariantMap& pack) {
    if (LocalizeUtils::getInstance()->getLanguageType() == engine::Language::Chinese)
        return "￥" + text(pack, PackKey::kMoney);
    // Taking out the title's own sign first gives "$0.99" for both "0.99" and "$0.99".
    return "$" + ReplaceString(text(pack, PackKey::kTitle), "$", "");
}

bool BuyLayer::isFreePack(const engine::VariantMap& pack) {
    // The id is compared as text, so only exactly "0" marks the free offer.
    return text(pack, PackKey::kId) == "0";
}

// Seven records give six rows, and a single record gives none. The test for an empty list keeps
// the count from becoming -1.
ssize_t BuyLayer::numberOfCellsInTableView(engine::TableView*) {
    // The last record of the file is not shown.
    return packs_.empty() ? 0 : static_cast<ssize_t>(packs_.size()) - 1;
}

engine::Size BuyLayer::tableCellSizeForIndex(engine::TableView* table, ssize_t) {
    return {table->getViewSize().width, kCellHeight};
}

engine::TableViewCell* BuyLayer::tableCellAtIndex(engine::TableView* table, ssize_t index) {
    const engine::VariantMap& pack = packs_[static_cast<size_t>(index)].asMap();
    // A queued cell keeps its sprites; it is reused only for a record of its own style, since a free cell has
    // other pictures and no pack picture.
    if (auto* cell = dynamic_cast<CustomTableCell*>(table->dequeueCell())) {
        // The style is judged by the record the cell carries, which is why both a new and a
        // refilled cell end with updateCellByData. A queued cell of the other style is passed over
        // and a new one is built.
        if (isFreePack(cell->getData()) == isFreePack(pack)) {
            refill(cell, pack);
            return cell;
        }
    }
    CustomTableCell* cell = isFreePack(pack) ? newFreeCell(pack) : newPackCell(pack);
    cell->updateCellByData(pack);
    return cell;
}

// Lays out a pack row from the edges of its picture: the icon's centre is 60 in from the left edge
// and the price's centre 60 in from the right. Heights count from the cell's lower edge; a
// 108-high picture puts the icon at 54 + 14 = 68 and both texts at 54 + 11 = 65.
CustomTableCell* BuyLayer::newPackCell(const engine::VariantMap& pack) const {
    CustomTableCell* cell = CustomTableCell::create();
    const engine::Size cellSize(table_->getViewSize().width, kCellHeight);
    engine::Sprite* bg = engine::Sprite::create(kCellPicture);
    bg->setPosition(cellSize.width / 2, cellSize.height / 2);
    cell->addChild(bg, 1);
    const engine::Size bgSize = bg->getContentSize();

    engine::Sprite* icon = engine::Sprite::create(text(pack, PackKey::kMoneyButton));
    icon->setPosition(bg->getPositionX() - bgSize.width / 2 + 60, bgSize.height / 2 + 14);
    cell->addChild(icon, 1);

    engine::Label* coins = whiteLabel(coinText(pack), 36);
    // Anchored at its left edge, the text starts 12 after the icon and grows to the right,
    // whatever the number of digits.
    coins->setAnchorPoint({0, 0.5f});
    coins->setPosition(icon->getPositionX() + icon->getContentSize().width / 2 + 12, bgSize.height / 2 + 11);
    cell->addChild(coins, 2);

    engine::Label* price = whiteLabel(priceText(pack), 24);
    price->setPosition(bg->getPositionX() + bgSize.width / 2 - 60, coins->getPositionY());
    cell->addChild(price, 2);

    // The cell is given its parts so that refill can change the texts and picture later, and the
    // highlight can find the background's position.
    cell->setBgSprite(bg);
    cell->setIconSprite(icon);
    cell->setCoinLabel(coins);
    cell->setPriceLabel(price);
    return cell;
}

CustomTableCell* BuyLayer::newFreeCell(const engine::VariantMap& pack) const {
    CustomTableCell* cell = CustomTableCell::create();
    const engine::Size cellSize(table_->getViewSize().width, kCellHeight);
    engine::Sprite* bg = engine::Sprite::create(kFreeCellPicture);
    bg->setPosition(cellSize.width / 2, cellSize.height / 2);
    cell->addChild(bg, 1);
    const float middle = bg->getContentSize().height / 2;

    // The offer reads as one sentence, its caption above the coins ("Watch a video and get" / "60 Coins").
    engine::Label* title = whiteLabel(localized(text(pack, PackKey::kTitle)), 24);
    // Adding half the label's height puts its lower edge at middle + 17. The coins below subtract
    // half of theirs, which puts their upper edge at middle + 5, so a gap of 12 remains whatever
    // the font's line height.
    title->setPosition(bg->getPositionX(), middle + title->getContentSize().height / 2 + 17);
    cell->addChild(title, 2);

    engine::Label* coins = whiteLabel(coinText(pack), 30);
    coins->setPosition(bg->getPositionX(), middle - coins->getContentSize().height / 2 + 5);
    cell->addChild(coins, 2);

    cell->setBgSprite(bg);
    cell->setCoinLabel(coins);
    // The caption takes the price label's place, where refill looks for it in a free cell. No icon
    // is set, as this style has none.
    cell->setPriceLabel(title);
    return cell;
}

// Expects a cell already built in the record's style, which tableCellAtIndex checks first. Only
// texts and picture change; positions stay as the builder set them.
void BuyLayer::refill(CustomTableCell* cell, const engine::VariantMap& pack) {
    cell->getCoinLabel()->setString(coinText(pack));
    if (isFreePack(pack)) {
        cell->getPriceLabel()->setString(localized(text(pack, PackKey::kTitle)));
    } else {
        cell->getPriceLabel()->setString(priceText(pack));
        // Each pack has its own picture.
        if (cell->getIconSprite()) cell->getIconSprite()->setTexture(text(pack, PackKey::kMoneyButton));
    }
    cell->updateCellByData(pack);
}

void BuyLayer::tableCellTouched(engine::TableView*, engine::TableViewCell* cell) {
    Audio::getInstance()->playBtnSelect();
    menuClicked(cell);
}

// Lays the cell picture over the row at about half opacity (125 of 255). Order 3 puts it above the
// row's picture and icon (1) and its texts (2), and the tag lets tableCellUnhighlight find and
// remove it. A cell without a background sprite is left as it is, since the overlay takes its
// position from there.
void BuyLayer::tableCellHighlight(engine::TableView*, engine::TableViewCell* cell) {
    auto* custom = dynamic_cast<CustomTableCell*>(cell);
    if (!custom || !custom->getBgSprite()) return;
    engine::Sprite* highlight = engine::Sprite::create(kCellPicture);
    highlight->setOpacity(125);
    highlight->setPosition(custom->getBgSprite()->getPosition());
    cell->addChild(highlight, 3, kHighlightTag);
}

void BuyLayer::tableCellUnhighlight(engine::TableView*, engine::TableViewCell* cell) {
    cell->removeChildByTag(kHighlightTag);
}

void BuyLayer::menuClicked(engine::TableViewCell* cell) {
    const ssize_t index = cell->getIdx();
    // A negative index or one past the list is ignored, since the record is fetched by it on the
    // next line.
    if (index < 0 || static_cast<size_t>(index) >= packs_.size()) return;
    const engine::VariantMap& pack = packs_[static_cast<size_t>(index)].asMap();
    // The free cell is the offer of a rewarded video, whose coins come through viewAdsInfo.
    if (isFreePack(pack)) {
        // When no video is ready the tap has no further effect. The return below applies either
        // way, so the free offer never reaches the payment call.
        if (PlatformBridge::bRewordAdsReady()) PlatformBridge::showReWardedVideo();
        return;
    }
    std::string id = text(pack, PackKey::kId);
    const std::string productId = addBunldeId(id);
    const std::string title = coinText(pack);
    // The price as the row shows it, with its currency, so that the store's confirmation names the same.
    PlatformBridge::payForProductId(productId, priceText(pack), title);
}

void BuyLayer::closeClicked() {
    Audio::getInstance()->playBtnSelect();
    // Copied before the shop is removed: once the owner's closeClicked has run, this panel may be
    // gone, so no member may be read after that call. Only the two locals are used from there on.
    const int mode = buyMode_;
    // Removing the shop may release this panel; the event only needs the dispatcher.
    engine::EventDispatcher* dispatcher = getEventDispatcher();
    // Without an owner nothing is removed, yet the event is still sent.
    if (owner_) owner_->closeClicked();
    // Sent last, so listeners hear of the closing after the owner has handled it; the buy mode
    // travels as the event's user data.
    dispatcher->dispatchCustomEvent(kBuyLayerClosedBackEvent, engine::userDataFromInt(mode));
}

}  // namespace game
