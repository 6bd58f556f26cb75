/*
 * Builds the scrolling list of levels for one mode and starts the level whose row is touched. A
 * scene is made first, then setGameMode loads the mode's records into levels_ and builds the
 * table, which calls back into the layer for the row count, sizes, cells and touches. Drawing,
 * highlighting, touching and the first scroll position depend on the same rule, bCellCanClicked,
 * so a row looks open exactly when it can be started. A file-wide pointer remembers the newest
 * list without owning it.
 */
#include "menus/LevelsLayer.h"

#include <algorithm>
#include <utility>

#include "data/CatalogueKeys.h"
#include "data/GameData.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/platform/Language.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "game/GameLayer.h"
#include "menus/MenuBackdrop.h"
#include "menus/ModesLayer.h"
#include "ui/CustomTableCell.h"
#include "util/Audio.h"
#include "util/Constant.h"
#include "util/LocalizeUtils.h"
#include "util/SpriteWithColor.h"
#include "util/TextContrast.h"

namespace game {

namespace {

// Not retained: the scene keeps the layer alive, and the destructor clears this pointer so that it
// doesn't dangle.
LevelsLayer* current = nullptr;

constexpr const char* kTitleFont = "arial";
constexpr float kTitleFontSize = 30;
constexpr uint8_t kHighlightOpacity = 125;
constexpr const char* kFinishedMark = "\u2713";
// Distance from the bar's right edge in to the tick's position.
constexpr float kTickInset = 50;

// A non-zero value counts as finished.
bool finished(const engine::VariantMap& level) {
    return level.get(LevelKey::kFinished).asInt() != 0;
}

}  // namespace

// The pointer is cleared first so that getInstance makes a new layer; otherwise it could return
// the list that still belongs to the scene being left. If creation fails, the scene is returned
// without a layer.
engine::Scene* LevelsLayer::scene() {
    current = nullptr;
    engine::Scene* scene = engine::Scene::create();
    if (LevelsLayer* layer = getInstance()) scene->addChild(layer);
    return scene;
}

// A failed creation leaves the pointer null, so the next call tries again.
LevelsLayer* LevelsLayer::getInstance() {
    if (!current) current = create();
    return current;
}

LevelsLayer* LevelsLayer::create() {
    return engine::createAutoreleased<LevelsLayer>();
}

// During a scene change the new list may exist before the old one dies, so the pointer is cleared
// only if it still names this layer. The table is detached because something else may still hold
// it, and it would then call a destroyed data source or delegate.
LevelsLayer::~LevelsLayer() {
    if (current == this) current = nullptr;
    if (table_) {
        table_->setDataSource(nullptr);
        table_->setDelegate(nullptr);
    }
}

bool LevelsLayer::init() {
    if (!Layer::init()) return false;
    backMenu_ = addMenuBackdrop(this, kBackTag, [this](engine::Ref* sender) { menuClicked(sender); });
    return true;
}

// The colour must be set before the rows are built, since new cells read it. levels_ is still
// empty when the table is created, so the row count is 0 until the records are loaded and
// reloadData runs.
void LevelsLayer::setGameMode(GameMode mode) {
    mode_ = mode;
    modeColour_ = Constant::getColorForGameMode(mode);

    const engine::Size vs = engine::Director::getInstance()->getVisibleSize();
    const float rowWidth = spriteWithColor(kRowImage, modeColour_)->getContentSize().width;
    // 40 wider than the bar leaves 20 on each side; 180 less than the visible height leaves 90
    // above and below. At a visible height of 960 the table is 780 high and starts at y 90.
    const engine::Size view(rowWidth + 40, vs.height - 180);
    table_ = engine::TableView::create(this, view);
    table_->setClippingToBounds(true);
    table_->setPosition(vs.width / 2 - view.width / 2, vs.height / 2 - view.height / 2);
    table_->setDirection(engine::TableView::Direction::Vertical);
    table_->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TopDown);
    table_->setDelegate(this);
    addChild(table_, 1);

    const int index = Constant::getIndexByGameMode(mode);
    // An unknown mode stops here, with the empty table already in place.
    if (index < 0) return;
    modeMap_ = GameData::getInstance()->getModeMap(index);
    levels_ = modeMap_.get(ModeKey::kLevels).asVector();
    // Reload comes before the scroll, which works from the table's offset limits, and those depend
    // on the number of rows.
    table_->reloadData();
    scrollToNextLevel();
}

void LevelsLayer::scrollToNextLevel() {
    // The next level to play: the first open one not finished yet; else (all finished) the last open one.
    ssize_t next = -1;
    // Closed rows are skipped and finished ones only remembered, so the loop stops at the first
    // open unfinished row or ends on the last open one. If rows 0 to 4 are finished and row 5 is
    // open, next is 5.
    for (ssize_t i = 0; i < static_cast<ssize_t>(levels_.size()); ++i) {
        engine::VariantMap level = levelAt(i);
        if (!bCellCanClicked(level)) continue;
        next = i;
        if (!finished(level)) break;
    }
    // No open row, as in a mode not reached yet, or no rows: the list stays where the reload put
    // it.
    if (next < 0) return;
    // One row above it stays in view, so that the list reads as a continuation.
    const ssize_t top = std::max<ssize_t>(0, next - 1);
    // The smallest offset shows the top row, and each further row adds 120. For next = 5, top is 4
    // and the offset is the minimum plus 480; for next = 0, top stays 0.
    table_->setContentOffset({0, table_->minContainerOffset().y + static_cast<float>(top) * kRowHeight});
}

// A finished level stays open whatever the state of the one before it. An empty record for the
// previous level counts as closed, so a gap in the catalogue doesn't open a row.
bool LevelsLayer::bCellCanClicked(engine::VariantMap& level) {
    if (finished(level)) return true;
    const std::string id = level.get(LevelKey::kId).asString();
    if (id == "0") return true;
    const engine::VariantMap previous = GameData::getInstance()->getPreLevelMap(id);
    return !previous.empty() && finished(previous);
}

// Ids count from 0 and captions from 1, so id "0" reads as level 1. The number comes from the id,
// not from the row, so it goes on from one mode to the next if the ids do.
std::string LevelsLayer::titleForLevel(const engine::VariantMap& level) const {
    const std::string number = std::to_string(level.get(LevelKey::kId).asInt() + 1);
    const bool chinese = engine::deviceLanguage() == engine::Language::Chinese;
    // Endless levels are numbered too, so that a row can be told from the next.
    if (mode_ == GameModeUltimatePK) return localized("Infinitely Levels") + (chinese ? "" : " ") + number;
    if (chinese) return localized("Begin") + number + localized("Level");
    return localized("Level") + " " + number;
}

// The index isn't checked here; callers must pass one inside levels_.
engine::VariantMap LevelsLayer::levelAt(ssize_t index) const {
    return std::as_const(levels_)[static_cast<size_t>(index)].asMap();
}

bool LevelsLayer::isRowOpen(ssize_t index) {
    if (index < 0 || static_cast<size_t>(index) >= levels_.size()) return false;
    engine::VariantMap level = levelAt(index);
    return bCellCanClicked(level);
}

ssize_t LevelsLayer::numberOfCellsInTableView(engine::TableView* /*table*/) {
    return static_cast<ssize_t>(levels_.size());
}

engine::Size LevelsLayer::tableCellSizeForIndex(engine::TableView* table, ssize_t /*index*/) {
    return {table->getViewSize().width, kRowHeight};
}

// A reused cell may last have shown another row, so whatever depends on the level is set again:
// index, title, cover and tick. Bar and text colours stay, as the whole list has one mode colour.
// Anything new that varies by level must be set in both branches.
engine::TableViewCell* LevelsLayer::tableCellAtIndex(engine::TableView* table, ssize_t index) {
    engine::VariantMap level = levelAt(index);
    const bool open = bCellCanClicked(level);
    const std::string title = titleForLevel(level);

    auto* cell = dynamic_cast<CustomTableCell*>(table->dequeueCell());
    if (cell) {
        cell->setIdx(index);
        cell->getCoinLabel()->setString(title);
        cell->getCover()->setVisible(!open);
        cell->getPriceLabel()->setVisible(finished(level));
    } else {
        const engine::Size size(table->getViewSize().width, kRowHeight);
        cell = CustomTableCell::create();
        cell->setIdx(index);

        engine::Sprite* background = spriteWithColor(kRowImage, modeColour_);
        background->setPosition(size.width / 2, kRowHeight / 2);
        cell->addChild(background, 1);
        cell->setBgSprite(background);

        engine::Label* label = engine::Label::createWithSystemFont(title, kTitleFont, kTitleFontSize);
        label->setPosition(background->getPosition());
        label->setTextColor(text_contrast::titleColourOn(modeColour_));
        label->setHorizontalAlignment(engine::TextHAlignment::Center);
        cell->addChild(label, 2);
        cell->setCoinLabel(label);

        // A finished level carries a tick at the bar's right end.
        engine::Label* tick = engine::Label::createWithSystemFont(kFinishedMark, kTitleFont, kTitleFontSize);
        // With a bar 600 wide the view is 640, the bar's centre is at 320 and its right edge at
        // 620, so the tick stands at 570.
        tick->setPosition(background->getPositionX() + background->getContentSize().width / 2 - kTickInset,
                          background->getPositionY());
        tick->setTextColor(text_contrast::titleColourOn(modeColour_));
        tick->setVisible(finished(level));
        cell->addChild(tick, 2);
        cell->setPriceLabel(tick);

        auto* cover = engine::Sprite::create("menu_btn_cover.png");
        cover->setPosition(background->getPosition());
        cover->setVisible(!open);
        cell->addChild(cover, 3);
        cell->setCover(cover);
    }
    cell->updateCellByData(level);
    return cell;
}

// Only open rows light up. The copy of the bar lies above the title and is about half transparent
// (125 of 255), so the text shows through; the tag lets tableCellUnhighlight find it.
void LevelsLayer::tableCellHighlight(engine::TableView* /*table*/, engine::TableViewCell* cell) {
    if (!isRowOpen(cell->getIdx())) return;
    auto* row = static_cast<CustomTableCell*>(cell);
    auto* highlight = engine::Sprite::create(kRowImage);
    highlight->setTag(kHighlightTag);
    highlight->setOpacity(kHighlightOpacity);
    highlight->setPosition(row->getBgSprite()->getPosition());
    cell->addChild(highlight, 3);
}

void LevelsLayer::tableCellUnhighlight(engine::TableView* /*table*/, engine::TableViewCell* cell) {
    if (!isRowOpen(cell->getIdx())) return;
    cell->removeChildByTag(kHighlightTag, true);
}

// The sound plays before the checks, so a closed row clicks too but starts nothing.
void LevelsLayer::tableCellTouched(engine::TableView* /*table*/, engine::TableViewCell* cell) {
    Audio::getInstance()->playBtnSelect();
    const ssize_t index = cell->getIdx();
    if (index < 0 || static_cast<size_t>(index) >= levels_.size()) return;
    engine::VariantMap level = levelAt(index);
    if (!bCellCanClicked(level)) return;
    GameLayer::openLevel(mode_, level, true);
}

void LevelsLayer::menuClicked(engine::Ref* sender) {
    const int tag = static_cast<engine::Node*>(sender)->getTag();
    Audio::getInstance()->playBtnSelect();
    engine::log("index:%d", tag);
    if (tag == kBackTag) engine::Director::getInstance()->replaceScene(ModesLayer::scene());
}

}  // namespace game
