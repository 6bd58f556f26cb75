#include "ui/IdiomCardLayer.h"

#include "data/GameData.h"
#include "engine/base/Log.h"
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

constexpr engine::Color8 kIdiomColour{69, 64, 61, 255};
constexpr engine::Color8 kPinyinColour{200, 80, 130, 255};
constexpr engine::Color8 kMeaningColour{74, 74, 74, 255};
constexpr engine::Color8 kRuleColour{200, 190, 180, 255};
constexpr float kIdiomSize = 50;
constexpr float kPinyinSize = 28;
constexpr float kMeaningSize = 24;
constexpr float kTitleSize = 32;
// Row layout from the top: margin, characters, gap, pinyin, gap, meaning, margin.
constexpr float kTopMargin = 16;
constexpr float kIdiomLine = 60;
constexpr float kPinyinLine = 36;
constexpr float kGap = 6;
constexpr float kBottomMargin = 22;
// Space of the title at the top of the card and below the table.
constexpr float kHeader = 96;
constexpr float kFooter = 30;

engine::Label* textLabel(const std::string& text, const std::string& font, float size, engine::Color8 colour,
                         float width) {
    engine::Label* label = engine::Label::createWithSystemFont(text, font, size);
    label->setHorizontalAlignment(engine::TextHAlignment::Center);
    label->setLineBreakWithoutSpace(true);
    if (width > 0) label->setDimensions(engine::Size(width, 0));
    label->setTextColor(colour);
    return label;
}

}  // namespace

IdiomCardLayer* IdiomCardLayer::create(const std::vector<std::string>& idioms, bool chinese,
                                       const std::string& titleKey) {
    return engine::createAutoreleased<IdiomCardLayer>(&IdiomCardLayer::initWithIdioms, idioms, chinese,
                                                      titleKey);
}

std::string IdiomCardLayer::meaningText(const IdiomNote* note, bool chinese) {
    if (!note) return "";
    if (chinese || note->gloss.empty()) {
        if (chinese) return note->explanation;
        return note->explanation + "\n(" + localized("no English gloss") + ")";
    }
    return note->gloss;
}

bool IdiomCardLayer::initWithIdioms(const std::vector<std::string>& idioms, bool chinese,
                                    const std::string& titleKey) {
    if (!initWithColor(engine::Color8::black())) return false;
    setOpacity(kVeilOpacity);
    idioms_ = idioms;
    chinese_ = chinese;
    GameData* data = GameData::getInstance();
    const IdiomNotes& notes = data->getIdiomNotes();
    const LocalizeUtils* texts = LocalizeUtils::getInstance();
    const bool traditional = texts && texts->isTraditional();
    for (const std::string& idiom : idioms_) {
        const IdiomNote* note = notes.find(idiom);
        if (!note) engine::log(engine::LogLevel::Warning, "warning! no note for %s", idiom.c_str());
        notes_.push_back(note);
        traditional_.push_back(traditional ? data->getTraditionalIdioms().find(idiom) : nullptr);
        rowHeights_.push_back(kTopMargin + kIdiomLine + kGap + kPinyinLine + kGap +
                              meaningLabel(static_cast<ssize_t>(notes_.size() - 1))->getContentSize().height +
                              kBottomMargin);
    }

    const engine::Size vs = engine::Director::getInstance()->getVisibleSize();
    const engine::Point centre(vs.width * 0.5f, vs.height * 0.5f);
    card_ = engine::Sprite::create("gf_bg.png");
    const engine::Size picture = card_->getContentSize();
    if (picture.width > 0 && picture.height > 0)
        card_->setScale(kCardWidth / picture.width, kCardHeight / picture.height);
    card_->setPosition(centre);
    addChild(card_, 0);

    engine::Label* title = textLabel(localized(titleKey), kTextFont, kTitleSize, kIdiomColour, 0);
    title->setPosition(centre.x, centre.y + kCardHeight * 0.5f - kHeader * 0.5f);
    addChild(title, 1);

    auto* closeItem = engine::MenuItemImage::create("replacemenu_close.png", "replacemenu_close.png",
                                                    [this](engine::Ref*) { close(); });
    closeMenu_ = engine::Menu::create(closeItem);
    closeMenu_->setPosition(centre.x + kCardWidth * 0.5f - 44, centre.y + kCardHeight * 0.5f - 44);
    addChild(closeMenu_, 2);

    const engine::Size view(kRowWidth, kCardHeight - kHeader - kFooter);
    table_ = engine::TableView::create(this, view);
    table_->setDirection(engine::TableView::Direction::Vertical);
    table_->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TopDown);
    table_->setPosition(centre.x - kRowWidth * 0.5f, centre.y - kCardHeight * 0.5f + kFooter);
    addChild(table_, 1);
    table_->reloadData();
    // A card with nothing to list says so instead of staying blank (a time-out before the first idiom).
    if (idioms_.empty()) {
        engine::Label* none = textLabel(localized("No idiom found"), kTextFont, kTitleSize, kIdiomColour, 0);
        none->setPosition(centre);
        addChild(none, 1);
    }

    addTouchVeil();
    return true;
}

void IdiomCardLayer::addTouchVeil() {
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

void IdiomCardLayer::close() {
    Audio::getInstance()->playBtnSelect();
    table_->setDataSource(nullptr);
    removeFromParent();
}

engine::Label* IdiomCardLayer::meaningLabel(ssize_t index) const {
    const size_t i = static_cast<size_t>(index);
    const TraditionalIdiom* traditional = traditional_[i];
    const std::string text = chinese_ && traditional && notes_[i] && !traditional->explanation.empty()
                                 ? traditional->explanation
                                 : meaningText(notes_[i], chinese_);
    return textLabel(text, kTextFont, kMeaningSize, kMeaningColour, kRowWidth - 20);
}

ssize_t IdiomCardLayer::numberOfCellsInTableView(engine::TableView*) {
    return static_cast<ssize_t>(idioms_.size());
}

engine::Size IdiomCardLayer::tableCellSizeForIndex(engine::TableView*, ssize_t index) {
    return {kRowWidth, rowHeights_[static_cast<size_t>(index)]};
}

engine::TableViewCell* IdiomCardLayer::tableCellAtIndex(engine::TableView* table, ssize_t index) {
    engine::TableViewCell* cell = table->dequeueCell();
    if (cell) {
        cell->removeAllChildren();
    } else {
        cell = engine::TableViewCell::create();
    }
    const size_t i = static_cast<size_t>(index);
    const float height = rowHeights_[i];
    const float x = kRowWidth * 0.5f;

    const std::string shown = traditional_[i] ? traditional_[i]->traditional : idioms_[i];
    engine::Label* idiom = textLabel(shown, kTextFont, kIdiomSize, kIdiomColour, 0);
    idiom->setPosition(x, height - kTopMargin - kIdiomLine * 0.5f);
    cell->addChild(idiom);

    const std::string pinyin = notes_[i] ? notes_[i]->pinyin : "";
    engine::Label* reading = textLabel(pinyin, kPinyinFont, kPinyinSize, kPinyinColour, 0);
    reading->setPosition(x, height - kTopMargin - kIdiomLine - kGap - kPinyinLine * 0.5f);
    cell->addChild(reading);

    engine::Label* meaning = meaningLabel(index);
    meaning->setPosition(x, kBottomMargin + meaning->getContentSize().height * 0.5f);
    cell->addChild(meaning);

    if (i + 1 < idioms_.size()) {
        auto* rule = engine::LayerColor::create(kRuleColour, kRowWidth - 60, 2);
        rule->setPosition(30, 0);
        cell->addChild(rule);
    }
    return cell;
}

}  // namespace game
