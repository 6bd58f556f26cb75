/*
 * Builds the notebook card and serves its table as data source and delegate. init copies the found
 * idioms from GameData once, writes the count line and then adds either the hint label or the
 * table. From then on the table calls back here: row count and row contents are answered from that
 * copy, and a touched row is looked up in it by index. idioms_ must therefore be filled before the
 * table is added, and it stays unchanged here afterwards so that an index keeps naming the same
 * idiom.
 */
#include "menus/NotebookLayer.h"

#include <unordered_set>

#include "data/CatalogueKeys.h"
#include "data/GameData.h"
#include "engine/scene/Label.h"
#include "engine/ui/TableView.h"
#include "engine/ui/TableViewCell.h"
#include "ui/IdiomCardLayer.h"
#include "util/Audio.h"
#include "util/LocalizeUtils.h"
#include "util/TextUtils.h"

namespace game {

namespace {

constexpr engine::Color8 kNumberColour{160, 150, 140, 255};
// Title and count at the top of the card.
constexpr float kHeader = 130;

engine::Label* textLabel(const std::string& text, const char* font, float size, engine::Color8 colour) {
    engine::Label* label = engine::Label::createWithSystemFont(text, font, size);
    label->setTextColor(colour);
    return label;
}

// The different idioms of the level catalogue.
size_t catalogueIdiomCount() {
    // A set, so that an idiom used in several levels counts once. A level keeps its words as one
    // comma-separated text, and empty pieces of the split are left out of the count.
    std::unordered_set<std::string> idioms;
    for (const engine::Variant& mode : GameData::getInstance()->getModeList())
        for (const engine::Variant& level : mode.asMap().get(ModeKey::kLevels).asVector())
            for (const engine::Variant& word : split(level.asMap().get(LevelKey::kWords).asString(), ","))
                if (!word.asStringView().empty()) idioms.insert(word.asString());
    return idioms.size();
}

// Inserts commas from the right, so an insertion never shifts the places still to come: 1234567
// becomes "1234,567" at i = 7 and "1,234,567" at i = 4, then i = 1 ends the loop. The test i > 3
// keeps a comma from landing in front ("123" stays as it is) and i from wrapping below zero.
std::string grouped(size_t n) {
    std::string digits = std::to_string(n);
    for (size_t i = digits.size(); i > 3; i -= 3)
        digits.insert(i - 3, ",");
    return digits;
}

}  // namespace

NotebookLayer* NotebookLayer::create() {
    return engine::createAutoreleased<NotebookLayer>();
}

std::string NotebookLayer::countText(size_t found, size_t total) {
    return grouped(found) + " / " + grouped(total);
}

bool NotebookLayer::init() {
    if (!initWithTitle("Notebook")) return false;
    idioms_ = GameData::getInstance()->getNotebook().idioms();

    count_ = textLabel(countText(idioms_.size(), catalogueIdiomCount()), kTextFont, 24, kNumberColour);
    count_->setPosition(cardCentre().x, cardTop() - 96);
    addChild(count_, 1);

    if (idioms_.empty()) {
        empty_ = textLabel(localized("Notebook empty"), kTextFont, 28, kTextColour);
        empty_->setHorizontalAlignment(engine::TextHAlignment::Center);
        empty_->setLineBreakWithoutSpace(true);
        empty_->setDimensions(engine::Size(kRowWidth - 40, 0));
        empty_->setPosition(cardCentre());
        addChild(empty_, 1);
    } else {
        addTable(this, this, kHeader);
    }
    return true;
}

ssize_t NotebookLayer::numberOfCellsInTableView(engine::TableView*) {
    return static_cast<ssize_t>(idioms_.size());
}

engine::Size NotebookLayer::tableCellSizeForIndex(engine::TableView*, ssize_t) {
    return {kRowWidth, kRowHeight};
}

engine::TableViewCell* NotebookLayer::tableCellAtIndex(engine::TableView* table, ssize_t index) {
    engine::TableViewCell* cell = emptyCell(table);
    GameData* data = GameData::getInstance();
    const std::string& idiom = idioms_[static_cast<size_t>(index)];
    const float middle = kRowHeight * 0.5f;

    engine::Label* number = textLabel(std::to_string(index + 1), kTextFont, 22, kNumberColour);
    number->setAnchorPoint({1, 0.5f});
    number->setPosition(62, middle);
    cell->addChild(number);

    engine::Label* shown = textLabel(data->shownIdiom(idiom), kTextFont, 40, kTextColour);
    shown->setAnchorPoint({0, 0.5f});
    shown->setPosition(80, middle);
    cell->addChild(shown);

    // An idiom without a note still gets its row, with an empty reading.
    const IdiomNote* note = data->getIdiomNotes().find(idiom);
    engine::Label* pinyin = textLabel(note ? note->pinyin : "", kPinyinFont, 22, kPinyinColour);
    pinyin->setAnchorPoint({1, 0.5f});
    pinyin->setPosition(kRowWidth - 16, middle);
    // A long reading shrinks rather than run into the characters.
    const float room = kRowWidth - 16 - (shown->getPositionX() + shown->getContentSize().width + 12);
    // With 200 of room, a reading 250 wide is scaled to 0.8. The anchor at the right edge keeps
    // that edge in place, so the text draws back from the idiom.
    if (pinyin->getContentSize().width > room) pinyin->setScale(room / pinyin->getContentSize().width);
    cell->addChild(pinyin);

    addRowRule(cell);
    return cell;
}

void NotebookLayer::tableCellTouched(engine::TableView*, engine::TableViewCell* cell) {
    const ssize_t index = cell->getIdx();
    // The index is checked before use because it picks the idiom directly from the vector.
    if (index < 0 || static_cast<size_t>(index) >= idioms_.size()) return;
    Audio::getInstance()->playBtnSelect();
    const bool chinese = LocalizeUtils::getInstance()->getLanguageType() == engine::Language::Chinese;
    if (IdiomCardLayer* card =
            IdiomCardLayer::create({idioms_[static_cast<size_t>(index)]}, chinese, "Notebook"))
        addChild(card, kCardZOrder);
}

}  // namespace game
