/*
 * Shows a BoardModel as a grid of tiles and handles the board's set-up, geometry, colours, reset
 * and redraw. init() takes the records and the mode from the delegate; initMatrix() then makes one
 * tile per cell, lets the model lay the idioms and copies the resulting characters onto the tiles.
 * runResetMode() keeps those tiles and only gives them a new layout. The model decides what a cell
 * shows and whether it is taken, so changes go to the model first and the node is updated from it.
 */
#include "board/StarMatrix.h"

#include <string>
#include <utility>

#include "board/BoardDelegate.h"
#include "board/Star.h"
#include "data/CatalogueKeys.h"
#include "data/GameData.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "engine/scene/Sprite.h"
#include "util/TextUtils.h"

namespace game {

namespace {

// Cells stand this far above their grid points, which leaves room for the answer slots below the grid.
constexpr float kCellRise = 100;
constexpr float kSlotGap = 10;
constexpr float kSlotRise = 40;
constexpr float kGrowFrom = 0.2f;
constexpr int kPaletteSize = 6;

engine::Size visibleSize() {
    return engine::Director::getInstance()->getVisibleSize();
}

}  // namespace

StarMatrix* StarMatrix::create(BoardDelegate* layer) {
    // init is overloaded, so the cast picks the version that takes the delegate.
    return engine::createAutoreleased<StarMatrix>(
        static_cast<bool (StarMatrix::*)(BoardDelegate*)>(&StarMatrix::init), layer);
}

StarMatrix::~StarMatrix() {
    // A board discarded during its hand-over must not leave the whole program deaf to touches.
    if (handOverPending_) getEventDispatcher()->setEnabled(true);
    // Dropping our reference alone would leave the sprite on screen, because its parent still
    // holds it.
    if (leadPointer_ && leadPointer_->getParent()) leadPointer_->removeFromParent();
}

bool StarMatrix::init() {
    if (!Layer::init()) return false;
    UISet();
    return true;
}

bool StarMatrix::init(BoardDelegate* layer) {
    if (!layer || !Layer::init()) return false;
    layer_ = layer;
    setModeMap(layer->getModeMap());
    setLevelMap(layer->getLevelMap());
    initRowCol(layer->getGameMode());
    UISet();
    return true;
}

void StarMatrix::setModeMap(const engine::VariantMap& modeMap) {
    modeMap_ = modeMap;
    model_.setPathSets(modeMap_.get(ModeKey::kPaths).asString());
}

void StarMatrix::setLevelMap(const engine::VariantMap& levelMap) {
    levelMap_ = levelMap;
    engine::VariantVector words = split(levelMap_.get(LevelKey::kWords).asString(), ",");
    // The cells, the answer tiles and the matching all use the characters the player reads.
    GameData* data = GameData::getInstance();
    for (engine::Variant& word : words)
        word = data->shownIdiom(word.asString());
    model_.setWords(std::move(words), levelMap_.get(LevelKey::kId).asString());
}

// An invalid mode leaves the model's shape as it was. On a new board that is 0 by 0, and the loops
// over the grid then make no tiles.
void StarMatrix::initRowCol(GameMode mode) {
    model_.setMode(mode);
}

void StarMatrix::UISet() {
    updateTouchListener();
    leadCount_ = GameData::getInstance()->getLeadGameTimes();
}

// ---- Geometry

float StarMatrix::getMatrixBottom() const {
    const float h = Star::getStarSize(model_.mode()).height;
    // Each row counts a cell and a gap, one gap too many, which the last term takes off. Four rows
    // of 125-unit cells on a height of 1280 give (1280 - 580 + 20) / 2 = 360, and getMatrixTop()
    // gives 920.
    return (visibleSize().height - model_.rows() * (getAdd() + h) + getAdd()) / 2;
}

float StarMatrix::getMatrixTop() const {
    const float h = Star::getStarSize(model_.mode()).height;
    return getMatrixBottom() + model_.rows() * (getAdd() + h) - getAdd();
}

float StarMatrix::getBottomStarsPosY() const {
    // The slots are centred here. A 78-unit slot reaches 79 above the matrix bottom, while the
    // raised cells begin at 120: one gap of 20 plus their rise of 100.
    return getMatrixBottom() + kSlotRise;
}

// Row 0 is the top row, so y falls as the row grows. With four rows of 125-unit cells and a bottom
// of 360, row 0 is centred at 877.5 and row 3 at 442.5.
engine::Point StarMatrix::getPositionByIndex(int row, int column) const {
    const engine::Size cell = Star::getStarSize(model_.mode());
    const float left = (visibleSize().width - model_.columns() * (getAdd() + cell.width) + getAdd()) / 2;
    return {left + column * (getAdd() + cell.width) + cell.width / 2,
            getMatrixBottom() + (model_.rows() - row) * (getAdd() + cell.height) - cell.height / 2};
}

// ---- Lookups

Star* StarMatrix::getStarByTag(int k) const {
    // Also protects rowOf() and columnOf(), which divide by the column count: an empty grid
    // rejects every k here. The -1 of a mode without a hidden cell gives null the same way.
    if (k < 0 || k >= model_.cellCount()) return nullptr;
    return grid_[model_.rowOf(k)][model_.columnOf(k)];
}

Star* StarMatrix::getStarAt(int row, int column) const {
    const int k = model_.cellAt(row, column);
    return k < 0 ? nullptr : grid_[row][column];
}

// Pass grid cells only. An answer slot also carries a row and a column, so it would give the index
// of an unrelated cell.
int StarMatrix::cellIndex(const Star* cell) const {
    return model_.cellAt(cell->getRow(), cell->getColumn());
}

// Tests the kind of tile, not its state, so taken and hidden cells are in the result too.
std::vector<Star*> StarMatrix::getLeftBlocks() const {
    std::vector<Star*> cells;
    for (int i = 0; i < model_.rows(); ++i)
        for (int j = 0; j < model_.columns(); ++j)
            if (grid_[i][j] && grid_[i][j]->getMyColor() == Star::kGridCell) cells.push_back(grid_[i][j]);
    // A board used up is the normal end of a level: information, whatever the line's first word says.
    if (cells.empty()) engine::log(engine::LogLevel::Info, "warning!没有获取到队列的个数!");
    return cells;
}

engine::VariantVector StarMatrix::getHintWords() {
    return model_.hintWords();
}

// ---- Board creation

void StarMatrix::initMatrix(bool animate) {
    selected_.clear();
    // Random draws follow a fixed order: palette, cell colours, layout, slot colours. Moving one
    // of these steps changes the board that a seed produces. The bags are emptied so that they
    // refill from the new palette.
    palette_ = getRandom10Color();
    colourBag_.clear();
    dotColourBag_.clear();
    model_.numberCells();

    const GameMode mode = model_.mode();
    for (int i = 0; i < model_.rows(); ++i) {
        for (int j = 0; j < model_.columns(); ++j) {
            engine::Point p = getPositionByIndex(i, j);
            p.y += kCellRise;
            engine::ColorF colour = getRandomColor();
            colour.a = 1;
            Star* cell = Star::create(Star::kGridCell, colour, mode);
            // The grid holds plain pointers; the tiles live because addChild() below retains them.
            // Removing a tile from the board without clearing its entry would leave the entry
            // dangling.
            grid_[i][j] = cell;
            cell->setPosition(p);
            cell->setDesPosition(p);
            cell->setRow(i);
            cell->setColumn(j);
            const int k = model_.cellAt(i, j);
            // The node's tag counts from 1, but getStarByTag() takes an index from 0 and does not
            // read this tag.
            cell->setTag(k + 1);
            cell->setText(model_.text(k));
            cell->setTextColor(engine::Color8::white());
            addChild(cell, 0);
            if (animate) {
                cell->setScale(kGrowFrom);
                cell->runTo(1.0f);
            }
        }
    }
    if (Star* hidden = getStarByTag(model_.hiddenCell())) showCell(hidden);

    // The layout must come before the slots, because createBottomStars() makes one slot for each
    // character of the first placed idiom.
    fillWordToPath();
    createBottomStars();
    // Integer division, so the nine cells of mode 8 give 2 and the hidden one does not count.
    layer_->beginTimeCount(model_.cellCount() / 4);
}

// The model is changed first because showCell() reads the state back from it.
void StarMatrix::setCellTaken(Star* cell, bool taken) {
    model_.setTaken(cellIndex(cell), taken);
    showCell(cell);
}

void StarMatrix::showCell(Star* cell) {
    const int k = cellIndex(cell);
    const bool taken = model_.isTaken(k);
    // The hidden cell is switched off as a node as well, so a grow animation started by a reset
    // cannot bring it into view.
    cell->setVisible(k != model_.hiddenCell());
    cell->setbVisiable(!taken);
    cell->setSelected(taken);
}

// ---- Colours

std::vector<engine::ColorF> StarMatrix::getAllRandomColor() {
    static constexpr uint8_t kPalette[25][3] = {
        {196, 104, 104}, {196, 104, 121}, {196, 104, 134}, {196, 104, 162}, {196, 104, 186},
        {191, 104, 196}, {171, 104, 196}, {154, 104, 196}, {128, 104, 196}, {104, 126, 196},
        {104, 167, 196}, {104, 196, 196}, {104, 196, 173}, {104, 196, 158}, {104, 196, 132},
        {110, 196, 104}, {135, 196, 104}, {160, 196, 104}, {190, 196, 104}, {196, 182, 104},
        {196, 160, 104}, {196, 117, 104}, {196, 134, 104}, {196, 145, 104}, {104, 145, 196},
    };
    std::vector<engine::ColorF> colours;
    colours.reserve(25);
    for (const auto& c : kPalette)
        colours.emplace_back(engine::Color8(c[0], c[1], c[2]));
    return colours;
}

// Draws six colours, taking each out of the candidates so that no entry comes up twice.
std::vector<engine::ColorF> StarMatrix::getRandom10Color() {
    std::vector<engine::ColorF> candidates = getAllRandomColor();
    std::vector<engine::ColorF> chosen;
    for (int i = 0; i < kPaletteSize && !candidates.empty(); ++i) {
        const size_t index = BoardModel::randomIndex(candidates.size());
        chosen.push_back(candidates[index]);
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(index));
    }
    return chosen;
}

engine::ColorF StarMatrix::getRandomColor() {
    return takeColour(colourBag_, true);
}

// Dots have a bag of their own, so a trail does not use up the colours meant for cells.
engine::ColorF StarMatrix::getRandomColorForDot() {
    return takeColour(dotColourBag_, false);
}

engine::ColorF StarMatrix::takeColour(std::vector<engine::ColorF>& bag, bool logIndex) {
    // Taking colours out until the bag is empty spreads them evenly: with a palette of six, nine
    // cells use each colour once and three of them a second time. The palette itself is empty
    // until initMatrix() has run, which is the case handled next.
    if (bag.empty()) bag = palette_;
    if (bag.empty()) {
        engine::log(engine::LogLevel::Error, "error! index is nil!");
        return {1, 1, 0, 1};
    }
    const size_t index = BoardModel::randomIndex(bag.size());
    if (logIndex) engine::log(engine::LogLevel::Info, "color index:%d", static_cast<int>(index));
    const engine::ColorF colour = bag[index];
    bag.erase(bag.begin() + static_cast<std::ptrdiff_t>(index));
    return colour;
}

// ---- Idiom placement

void StarMatrix::fillWordToPath() {
    model_.fill();
    // Copies every cell's text, not just those on a path, so the tiles match the model in full.
    for (int k = 0; k < model_.cellCount(); ++k)
        if (Star* cell = getStarByTag(k)) cell->setText(model_.text(k));
}

int StarMatrix::getRandomChengYu(const engine::VariantVector& words) {
    return model_.chooseIdiom(words);
}

engine::VariantVector StarMatrix::getReverse(engine::VariantVector& items) {
    return engine::VariantVector(items.rbegin(), items.rend());
}

void StarMatrix::createBottomStars() {
    const engine::VariantVector characters = getHintWords();
    const float w = Star::getStarSize(GameModeUltimatePK).width;
    const float y = getBottomStarsPosY();
    // The row is centred for four slots whatever the idiom's length. With 78-unit slots on a width
    // of 720 it is 4 * 88 - 10 = 342 wide, so the centres are at 228, 316, 404 and 492.
    const float left = (visibleSize().width - (kIdiomLength * (w + kSlotGap) - kSlotGap)) / 2 + w / 2;
    engine::Random& random = engine::Random::shared();
    for (size_t i = 0; i < characters.size(); ++i) {
        // The slot only stores this colour, but the three draws still advance the shared source;
        // leaving them out would change later random choices.
        const engine::ColorF colour(0.5f + 0.5f * static_cast<float>(random.nextUnit()),
                                    0.5f + 0.5f * static_cast<float>(random.nextUnit()),
                                    0.5f + 0.5f * static_cast<float>(random.nextUnit()), 1);
        Star* slot = Star::create(Star::kAnswerSlot, colour, GameModeUltimatePK);
        const engine::Point p(left + static_cast<float>(i) * (w + kSlotGap), y);
        slot->setPosition(p);
        slot->setDesPosition(p);
        slot->setRow(static_cast<int>(i));
        slot->setColumn(0);
        addChild(slot);
        bottomStars_.pushBack(slot);
    }
}

// ---- Reset and frame step

void StarMatrix::runResetMode(bool animate) {
    removeBottomTopStars();
    selected_.clear();
    updateTopTitle();

    // Reading the records again restores the words that matching took off the list. The grid's
    // shape is not read again, so the delegate must still be in the same mode.
    setModeMap(layer_->getModeMap());
    setLevelMap(layer_->getLevelMap());

    // Cells have to be free before the new layout, because chooseIdiom() avoids idioms that start
    // with a character shown on a taken cell.
    model_.freeAllCells();
    for (int k = 0; k < model_.cellCount(); ++k) {
        Star* cell = getStarByTag(k);
        if (!cell) continue;
        if (animate) {
            cell->setScale(kGrowFrom);
            cell->runTo(1.0f);
        }
        showCell(cell);
    }

    fillWordToPath();
}

// The time step is not used: each call moves the tiles by one fixed step, so the speed of the drop
// depends on how often this is called.
void StarMatrix::updateStar(float) {
    for (int k = 0; k < model_.cellCount(); ++k)
        if (Star* cell = getStarByTag(k)) cell->updatePosition();
}

std::vector<std::vector<engine::Point>> StarMatrix::placedIdiomCells() const {
    std::vector<std::vector<engine::Point>> idioms;
    idioms.reserve(model_.placedCells().size());
    // The tiles must exist by now; initMatrix() makes them before it lays the first idiom, so each
    // placed cell has its node. The points are where the nodes stand, including their rise above
    // the grid points.
    for (const std::vector<int>& cells : model_.placedCells()) {
        std::vector<engine::Point> points;
        points.reserve(cells.size());
        for (int k : cells)
            points.push_back(convertToWorldSpace(getStarByTag(k)->getPosition()));
        idioms.push_back(std::move(points));
    }
    return idioms;
}

// The empty slots are left out because their picture does not depend on the set. A tile that has
// landed gets the small picture of the new set, not its mode's picture.
void StarMatrix::refreshByMode() {
    for (int k = 0; k < model_.cellCount(); ++k)
        if (Star* cell = getStarByTag(k)) cell->refreshPicture();
    for (Star* tile : answerTiles_)
        tile->refreshPicture();
}

}  // namespace game
