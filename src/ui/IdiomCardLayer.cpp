/*
 * Builds the rows of an idiom card and serves them to its table. initWithIdioms fills four
 * parallel lists, one entry per idiom, holding the text, the note, the Traditional entry and the
 * row height. The table then asks this object for the row count, sizes and cells, and the source
 * methods index those lists without checks, so they must stay equal in length. Meaning labels for
 * measuring and for display come from the same helper, which makes a stored height fit the text
 * drawn later.
 */
#include "ui/IdiomCardLayer.h"

#include "data/GameData.h"
#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/ui/TableView.h"
#include "engine/ui/TableViewCell.h"
#include "util/LocalizeUtils.h"

namespace game {

namespace {

constexpr engine::Color8 kMeaningColour{74, 74, 74, 255};
constexpr float kIdiomSize = 50;
constexpr float kPinyinSize = 28;
constexpr float kMeaningSize = 24;
// Row layout from the top: margin, characters, gap, pinyin, gap, meaning, margin.
constexpr float kTopMargin = 16;
constexpr float kIdiomLine = 60;
constexpr float kPinyinLine = 36;
constexpr float kGap = 6;
constexpr float kBottomMargin = 22;
// Space of the title at the top of the card.
constexpr float kHeader = 96;

engine::Label* textLabel(const std::string& text, const std::string& font, float size, engine::Color8 colour,
                         float width) {
    engine::Label* label = engine::Label::createWithSystemFont(text, font, size);
    label->setHorizontalAlignment(engine::TextHAlignment::Center);
    label->setLineBreakWithoutSpace(true);
    // A width of 0 sets no box, so the text is not wrapped at a fixed width. With a width, the
    // height of 0 leaves the label as tall as its wrapped lines, which the row heights depend on.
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

// A Chinese card gets the explanation even when it is empty. Otherwise a gloss wins, and a note
// without one gives the explanation, a line break and the localized remark in brackets.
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
    if (!initWithTitle(titleKey)) return false;
    idioms_ = idioms;
    chinese_ = chinese;
    GameData* data = GameData::getInstance();
    const IdiomNotes& notes = data->getIdiomNotes();
    const LocalizeUtils* texts = LocalizeUtils::getInstance();
    const bool traditional = texts && texts->isTraditional();
    for (const std::string& idiom : idioms_) {
        const IdiomNote* note = notes.find(idiom);
        if (!note) engine::log(engine::LogLevel::Warning, "warning! no note for %s", idiom.c_str());
        // A missing note is stored as null, not skipped, to keep the indexes aligned. Both pushes
        // come before the height, because meaningLabel reads these two lists at the new last
        // index. The pointers are borrowed, so the notes must outlive the card.
        notes_.push_back(note);
        traditional_.push_back(traditional ? data->getTraditionalIdioms().find(idiom) : nullptr);
        // The fixed parts add up to 146, so a meaning 58 high gives a row of 204.
        rowHeights_.push_back(kTopMargin + kIdiomLine + kGap + kPinyinLine + kGap +
                              meaningLabel(static_cast<ssize_t>(notes_.size() - 1))->getContentSize().height +
                              kBottomMargin);
    }

    addTable(this, nullptr, kHeader);
    // A card with nothing to list says so instead of staying blank (a time-out before the first idiom).
    if (idioms_.empty()) {
        // The line of an empty card has the title's size.
        engine::Label* none = textLabel(localized("No idiom found"), kTextFont, kTitleSize, kTextColour, 0);
        none->setPosition(cardCentre());
        addChild(none, 1);
    }
    return true;
}

// The Traditional explanation needs a Chinese card, a Traditional entry, a note and a text that is
// not empty; otherwise meaningText decides. An idiom without a note therefore gets an empty
// meaning even if it has a Traditional entry.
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
    engine::TableViewCell* cell = emptyCell(table);
    const size_t i = static_cast<size_t>(index);
    const float height = rowHeights_[i];
    const float x = kRowWidth * 0.5f;

    const std::string shown = traditional_[i] ? traditional_[i]->traditional : idioms_[i];
    engine::Label* idiom = textLabel(shown, kTextFont, kIdiomSize, kTextColour, 0);
    // The vertical position counts up from the row's bottom edge. In a row of 204 the characters
    // are centred at 158, the pinyin at 104 and a meaning 58 high at 51.
    idiom->setPosition(x, height - kTopMargin - kIdiomLine * 0.5f);
    cell->addChild(idiom);

    const std::string pinyin = notes_[i] ? notes_[i]->pinyin : "";
    engine::Label* reading = textLabel(pinyin, kPinyinFont, kPinyinSize, kPinyinColour, 0);
    reading->setPosition(x, height - kTopMargin - kIdiomLine - kGap - kPinyinLine * 0.5f);
    cell->addChild(reading);

    engine::Label* meaning = meaningLabel(index);
    meaning->setPosition(x, kBottomMargin + meaning->getContentSize().height * 0.5f);
    cell->addChild(meaning);

    // The last row has no next one to part from: of three idioms, rows 0 and 1 get the line.
    if (i + 1 < idioms_.size()) addRowRule(cell);
    return cell;
}

}  // namespace game
