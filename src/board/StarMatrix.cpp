#include "board/StarMatrix.h"

#include <string>

#include "board/BoardDelegate.h"
#include "board/Star.h"
#include "data/CatalogueKeys.h"
#include "data/GameData.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "engine/scene/Sprite.h"
#include "util/TextUtils.h"
#include "util/XCaseStringUtil.h"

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

// A uniform index below n; 0 when there is at most one choice.
size_t randomIndex(size_t n) {
    return n > 1 ? engine::Random::shared().below(static_cast<uint32_t>(n)) : 0;
}

}  // namespace

StarMatrix* StarMatrix::create(BoardDelegate* layer) {
    StarMatrix* matrix = new StarMatrix();
    if (!matrix->init(layer)) {
        matrix->release();
        return nullptr;
    }
    matrix->autorelease();
    return matrix;
}

StarMatrix::~StarMatrix() {
    // A board discarded during its hand-over must not leave the whole program deaf to touches.
    if (handOverPending_) getEventDispatcher()->setEnabled(true);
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
    mode_ = layer->getGameMode();
    setModeMap(layer->getModeMap());
    setLevelMap(layer->getLevelMap());
    initRowCol(mode_);
    UISet();
    return true;
}

void StarMatrix::setModeMap(const engine::VariantMap& modeMap) {
    modeMap_ = modeMap;
    const std::string paths = modeMap_.get(ModeKey::kPaths).asString();
    pathSets_ = paths.empty() ? engine::VariantVector() : split(paths, "?");
}

void StarMatrix::setLevelMap(const engine::VariantMap& levelMap) {
    levelMap_ = levelMap;
    words_ = split(levelMap_.get(LevelKey::kWords).asString(), ",");
    // The cells, the answer tiles and the matching all use the characters the player reads.
    GameData* data = GameData::getInstance();
    for (engine::Variant& word : words_)
        word = data->shownIdiom(word.asString());
}

void StarMatrix::initRowCol(GameMode mode) {
    if (mode < kFirstGameMode || mode > kLastGameMode) {
        engine::log("error! game mode is wrong!");
        return;
    }
    const GridShape shape = gridShapeForMode(mode);
    rows_ = shape.rows;
    columns_ = shape.columns;
}

void StarMatrix::UISet() {
    updateTouchListener();
    leadCount_ = GameData::getInstance()->getLeadGameTimes();
}

std::string StarMatrix::levelId() const {
    return levelMap_.get(LevelKey::kId).asString();
}

// ---- Geometry

float StarMatrix::getMatrixBottom() const {
    const float h = Star::getStarSize(mode_).height;
    return (visibleSize().height - rows_ * (getAdd() + h) + getAdd()) / 2;
}

float StarMatrix::getMatrixTop() const {
    const float h = Star::getStarSize(mode_).height;
    return getMatrixBottom() + rows_ * (getAdd() + h) - getAdd();
}

float StarMatrix::getBottomStarsPosY() const {
    return getMatrixBottom() + kSlotRise;
}

engine::Point StarMatrix::getPositionByIndex(int row, int column) const {
    const engine::Size cell = Star::getStarSize(mode_);
    const float left = (visibleSize().width - columns_ * (getAdd() + cell.width) + getAdd()) / 2;
    return {left + column * (getAdd() + cell.width) + cell.width / 2,
            getMatrixBottom() + (rows_ - row) * (getAdd() + cell.height) - cell.height / 2};
}

// ---- Lookups

Star* StarMatrix::getStarByTag(int k) const {
    if (k < 0 || k >= rows_ * columns_) return nullptr;
    return grid_[k / columns_][k % columns_];
}

Star* StarMatrix::getStarAt(int row, int column) const {
    if (row < 0 || row >= rows_ || column < 0 || column >= columns_) return nullptr;
    return grid_[row][column];
}

std::vector<Star*> StarMatrix::getLeftBlocks() const {
    std::vector<Star*> cells;
    for (int i = 0; i < rows_; ++i)
        for (int j = 0; j < columns_; ++j)
            if (grid_[i][j] && grid_[i][j]->getMyColor() == Star::kGridCell) cells.push_back(grid_[i][j]);
    // A board used up is the normal end of a level: information, whatever the line's first word says.
    if (cells.empty()) engine::log(engine::LogLevel::Info, "warning!没有获取到队列的个数!");
    return cells;
}

engine::VariantVector StarMatrix::getHintWords() {
    if (words_.empty()) {
        engine::log("error! getHintWords:paths for words not set!");
        return {};
    }
    if (placed_.empty()) return {};
    const std::string idiom = placed_.front().asString();
    engine::log("chengyu:%s", idiom.c_str());
    return splitToSingleWord(idiom);
}

// ---- Board creation

void StarMatrix::initMatrix(bool animate) {
    selected_.clear();
    palette_ = getRandom10Color();
    colourBag_.clear();
    dotColourBag_.clear();

    for (int i = 0; i < rows_; ++i) {
        for (int j = 0; j < columns_; ++j) {
            engine::Point p = getPositionByIndex(i, j);
            p.y += kCellRise;
            engine::ColorF colour = getRandomColor();
            colour.a = 1;
            Star* cell = Star::create(Star::kGridCell, colour, mode_);
            grid_[i][j] = cell;
            cell->setPosition(p);
            cell->setDesPosition(p);
            cell->setRow(i);
            cell->setColumn(j);
            const int tag = i * columns_ + j + 1;
            cell->setTag(tag);
            cell->setText(std::to_string(tag));
            cell->setTextColor(engine::Color8::white());
            addChild(cell, 0);
            if (animate) {
                cell->setScale(kGrowFrom);
                cell->runTo(1.0f);
            }
        }
    }
    if (gridShapeForMode(mode_).hidesLastCell) hideNinthCell();

    fillWordToPath();
    createBottomStars();
    layer_->beginTimeCount(rows_ * columns_ / 4);
}

void StarMatrix::hideNinthCell() {
    Star* cell = grid_[rows_ - 1][columns_ - 1];
    cell->setVisible(false);
    cell->setbVisiable(false);
    cell->setSelected(true);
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

std::vector<engine::ColorF> StarMatrix::getRandom10Color() {
    std::vector<engine::ColorF> candidates = getAllRandomColor();
    std::vector<engine::ColorF> chosen;
    for (int i = 0; i < kPaletteSize && !candidates.empty(); ++i) {
        const size_t index = randomIndex(candidates.size());
        chosen.push_back(candidates[index]);
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(index));
    }
    return chosen;
}

engine::ColorF StarMatrix::getRandomColor() {
    return takeColour(colourBag_, true);
}

engine::ColorF StarMatrix::getRandomColorForDot() {
    return takeColour(dotColourBag_, false);
}

engine::ColorF StarMatrix::takeColour(std::vector<engine::ColorF>& bag, bool logIndex) {
    if (bag.empty()) bag = palette_;
    if (bag.empty()) {
        engine::log("error! index is nil!");
        return {1, 1, 0, 1};
    }
    const size_t index = randomIndex(bag.size());
    if (logIndex) engine::log("color index:%d", static_cast<int>(index));
    const engine::ColorF colour = bag[index];
    bag.erase(bag.begin() + static_cast<std::ptrdiff_t>(index));
    return colour;
}

// ---- Idiom placement

void StarMatrix::fillWordToPath() {
    engine::VariantVector words = words_;
    if (words.empty()) {
        engine::log("error! paths for words not set!");
        return;
    }
    engine::VariantVector placed;
    std::vector<std::vector<Star*>> placedCells;

    if (mode_ == GameModeNovice) {
        // Every pair of cells of the 2 x 2 grid neighbours, so any order of the four cells can be traced.
        const size_t k = randomIndex(words.size());
        const std::string idiom = words[k].asString();
        const engine::VariantVector characters = splitToSingleWord(idiom);
        std::vector<Star*> free = getLeftBlocks();
        std::vector<Star*> cells;
        for (const engine::Variant& character : characters) {
            if (free.empty()) {
                engine::log("error! level %s: idiom %s has more characters than the board has cells",
                            levelId().c_str(), idiom.c_str());
                break;
            }
            const size_t index = randomIndex(free.size());
            free[index]->setText(character.asString());
            cells.push_back(free[index]);
            free.erase(free.begin() + static_cast<std::ptrdiff_t>(index));
        }
        placed.push_back(idiom);
        placedCells.push_back(std::move(cells));
    } else if (pathSets_.empty()) {
        engine::log("error! level %s: mode %d has no path sets", levelId().c_str(), static_cast<int>(mode_));
    } else {
        const size_t setIndex = randomIndex(pathSets_.size());
        engine::log("index path:%d", static_cast<int>(setIndex));
        const engine::VariantVector paths = split(pathSets_[setIndex].asString(), "/");
        for (const engine::Variant& path : paths) {
            const std::string pathText = path.asString();
            if (words.empty()) {
                engine::log("error! level %s: more paths than idioms, path %s stays empty", levelId().c_str(),
                            pathText.c_str());
                break;
            }
            engine::VariantVector numbers = split(pathText, ",");
            const int k = getRandomChengYu(words);
            const std::string idiom = words[static_cast<size_t>(k)].asString();
            const engine::VariantVector characters = splitToSingleWord(idiom);
            engine::log("chengyu:%s path:%s", idiom.c_str(), pathText.c_str());
            if (engine::Random::shared().below(2) == 1) numbers = getReverse(numbers);

            // Cells are written only inside the grid and only for characters the idiom has; what the path
            // leaves out keeps its number.
            std::vector<Star*> cells(characters.size(), nullptr);
            bool outside = false;
            for (size_t m = 0; m < numbers.size(); ++m) {
                Star* cell = getStarByTag(numbers[m].asInt() - 1);
                if (!cell) {
                    outside = true;
                    continue;
                }
                if (m >= characters.size()) continue;
                cell->setText(characters[m].asString());
                cells[m] = cell;
            }
            if (outside)
                engine::log("error! level %s: path %s leaves the %d x %d grid", levelId().c_str(),
                            pathText.c_str(), rows_, columns_);
            if (numbers.size() > characters.size())
                engine::log("error! level %s: path %s is longer than its idiom %s", levelId().c_str(),
                            pathText.c_str(), idiom.c_str());
            std::erase(cells, nullptr);
            placed.push_back(idiom);
            placedCells.push_back(std::move(cells));
            words.erase(words.begin() + k);
        }
    }
    placed_ = std::move(placed);
    placedCells_ = std::move(placedCells);
}

int StarMatrix::getRandomChengYu(const engine::VariantVector& words) {
    if (words.empty()) return -1;
    const int k = static_cast<int>(randomIndex(words.size()));
    bool anySelected = false;
    std::string taken;
    for (int i = 0; i < rows_; ++i) {
        for (int j = 0; j < columns_; ++j) {
            if (grid_[i][j] && grid_[i][j]->isSelected()) {
                anySelected = true;
                taken += grid_[i][j]->getText();
            }
        }
    }
    if (!anySelected) return k;

    // Prefer an idiom whose first character is not already shown on a selected cell.
    engine::VariantVector candidates = words;
    std::string last;
    while (!candidates.empty()) {
        const size_t index = randomIndex(candidates.size());
        last = candidates[index].asString();
        engine::log("chengyu:%s", last.c_str());
        const engine::VariantVector characters = splitToSingleWord(last);
        const std::string first = characters.empty() ? std::string() : characters.front().asString();
        if (taken.find(first) == std::string::npos) break;
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(index));
    }
    for (size_t i = 0; i < words.size(); ++i)
        if (words[i].asString() == last) return static_cast<int>(i);
    return k;
}

engine::VariantVector StarMatrix::getReverse(engine::VariantVector& items) {
    return engine::VariantVector(items.rbegin(), items.rend());
}

void StarMatrix::createBottomStars() {
    const engine::VariantVector characters = getHintWords();
    const float w = Star::getStarSize(GameModeUltimatePK).width;
    const float y = getBottomStarsPosY();
    const float left = (visibleSize().width - (kIdiomLength * (w + kSlotGap) - kSlotGap)) / 2 + w / 2;
    engine::Random& random = engine::Random::shared();
    for (size_t i = 0; i < characters.size(); ++i) {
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

    setModeMap(layer_->getModeMap());
    setLevelMap(layer_->getLevelMap());

    for (int i = 0; i < rows_; ++i) {
        for (int j = 0; j < columns_; ++j) {
            Star* cell = grid_[i][j];
            if (!cell) continue;
            if (animate) {
                cell->setScale(kGrowFrom);
                cell->runTo(1.0f);
            }
            cell->setVisible(true);
            cell->setbVisiable(true);
            cell->setSelected(false);
        }
    }
    if (gridShapeForMode(mode_).hidesLastCell && grid_[rows_ - 1][columns_ - 1]) hideNinthCell();

    fillWordToPath();
}

void StarMatrix::updateStar(float) {
    for (int i = 0; i < rows_; ++i)
        for (int j = 0; j < columns_; ++j)
            if (grid_[i][j]) grid_[i][j]->updatePosition();
}

std::vector<std::vector<engine::Point>> StarMatrix::placedIdiomCells() const {
    std::vector<std::vector<engine::Point>> idioms;
    idioms.reserve(placedCells_.size());
    for (const std::vector<Star*>& cells : placedCells_) {
        std::vector<engine::Point> points;
        points.reserve(cells.size());
        for (const Star* cell : cells)
            points.push_back(convertToWorldSpace(cell->getPosition()));
        idioms.push_back(std::move(points));
    }
    return idioms;
}

void StarMatrix::refreshByMode() {
    for (int i = 0; i < rows_; ++i)
        for (int j = 0; j < columns_; ++j)
            if (grid_[i][j]) grid_[i][j]->refreshPicture();
    for (Star* tile : answerTiles_)
        tile->refreshPicture();
}

}  // namespace game
