#include "ui/CardLayer.h"

#include "engine/core/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/ui/TableView.h"
#include "engine/ui/TableViewCell.h"
#include "util/Audio.h"
#include "util/LocalizeUtils.h"

namespace game {

namespace {

constexpr engine::Color8 kRuleColour{200, 190, 180, 255};
// From the card's top edge to the middle of the title, and to the middle of the close button.
constexpr float kTitleDrop = 48;
constexpr float kCloseInset = 44;
// The margin between the table and the card's bottom edge.
constexpr float kFooter = 30;

}  // namespace

bool CardLayer::initWithTitle(const std::string& titleKey) {
    if (!initWithColor(engine::Color8::black())) return false;
    setOpacity(kVeilOpacity);

    const engine::Size vs = engine::Director::getInstance()->getVisibleSize();
    centre_ = engine::Point(vs.width * 0.5f, vs.height * 0.5f);
    card_ = engine::Sprite::create("gf_bg.png");
    const engine::Size picture = card_->getContentSize();
    if (picture.width > 0 && picture.height > 0)
        card_->setScale(kCardWidth / picture.width, kCardHeight / picture.height);
    card_->setPosition(centre_);
    addChild(card_, 0);

    engine::Label* title = engine::Label::createWithSystemFont(localized(titleKey), kTextFont, kTitleSize);
    title->setTextColor(kTextColour);
    title->setPosition(centre_.x, cardTop() - kTitleDrop);
    addChild(title, 1);

    auto* closeItem = engine::MenuItemImage::create("replacemenu_close.png", "replacemenu_close.png",
                                                    [this](engine::Ref*) { close(); });
    closeMenu_ = engine::Menu::create(closeItem);
    closeMenu_->setPosition(centre_.x + kCardWidth * 0.5f - kCloseInset, cardTop() - kCloseInset);
    addChild(closeMenu_, 2);

    addTouchVeil();
    return true;
}

engine::TableView* CardLayer::addTable(engine::TableViewDataSource* source,
                                       engine::TableViewDelegate* delegate, float header) {
    table_ = engine::TableView::create(source, engine::Size(kRowWidth, kCardHeight - header - kFooter));
    table_->setDelegate(delegate);
    table_->setDirection(engine::TableView::Direction::Vertical);
    table_->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TopDown);
    table_->setPosition(centre_.x - kRowWidth * 0.5f, centre_.y - kCardHeight * 0.5f + kFooter);
    addChild(table_, 1);
    table_->reloadData();
    return table_;
}

engine::TableViewCell* CardLayer::emptyCell(engine::TableView* table) {
    engine::TableViewCell* cell = table->dequeueCell();
    if (!cell) return engine::TableViewCell::create();
    cell->removeAllChildren();
    return cell;
}

void CardLayer::addRowRule(engine::TableViewCell* cell) {
    auto* rule = engine::LayerColor::create(kRuleColour, kRowWidth - 60, 2);
    rule->setPosition(30, 0);
    cell->addChild(rule);
}

void CardLayer::addTouchVeil() {
    // Swallows every touch under the card; one that begins and ends outside the card closes it.
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
        touchOutside_ = !card_->getBoundingBox().containsPoint(touch->getLocation());
        return true;
    };
    listener->onTouchEnded = [this](engine::Touch* touch, engine::Event*) {
        if (touchOutside_ && !card_->getBoundingBox().containsPoint(touch->getLocation())) close();
        touchOutside_ = false;
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

void CardLayer::close() {
    Audio::getInstance()->playBtnSelect();
    if (table_) {
        table_->setDataSource(nullptr);
        table_->setDelegate(nullptr);
    }
    removeFromParent();
}

}  // namespace game
