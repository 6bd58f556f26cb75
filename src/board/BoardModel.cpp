/*
 * Holds the puzzle's grid and idioms and decides what a trace or a hint means, without drawing
 * anything. setMode sizes the grid, setPathSets and setWords supply the material, and fill then
 * lays idioms into the cells. words_ lists what a trace may still match, while placed_ and
 * placedCells_ record what was laid and where. Matching uses up the first through takeMatch and
 * the other two through removeFound, so hints move on to an idiom still on the board.
 */
#include "board/BoardModel.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "engine/base/Assert.h"
#include "engine/base/Fail.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "util/TextUtils.h"
#include "util/XCaseStringUtil.h"

namespace game {

// Gives an index from 0 to n - 1. It returns 0 for n = 0 as well, so callers must rule out an
// empty list before indexing with the result.
size_t BoardModel::randomIndex(size_t n) {
    return n > 1 ? engine::Random::shared().below(static_cast<uint32_t>(n)) : 0;
}

// ---- Set-up

bool BoardModel::setMode(GameMode mode) {
    mode_ = mode;
    FAIL_COND_RETURN(mode < kFirstGameMode || mode > kLastGameMode, false, "error! game mode is wrong!");
    const GridShape shape = gridShapeForMode(mode);
    rows_ = shape.rows;
    columns_ = shape.columns;
    hidesLastCell_ = shape.hidesLastCell;
    // Replaces the whole grid, so texts and taken marks of an earlier mode are gone.
    cells_.assign(static_cast<size_t>(shape.cellCount()), Cell());
    return true;
}

void BoardModel::setPathSets(const std::string& paths) {
    // Three separators nest: "?" parts the sets, "/" the paths of a set and "," the cell numbers
    // of a path. "1,2,3,4/5,6,7,8?1,5,2,6" holds two sets, the first with two paths.
    pathSets_ = paths.empty() ? engine::VariantVector() : split(paths, "?");
}

void BoardModel::setWords(engine::VariantVector words, const std::string& levelId) {
    words_ = std::move(words);
    levelId_ = levelId;
}

// The placeholder texts count from 1, as the path numbers do, while cell indexes count from 0.
void BoardModel::numberCells() {
    for (size_t i = 0; i < cells_.size(); ++i)
        cells_[i] = Cell{std::to_string(i + 1), false};
    if (hiddenCell() >= 0) setTaken(hiddenCell(), true);
}

void BoardModel::freeAllCells() {
    for (Cell& cell : cells_)
        cell.taken = false;
    // The hidden cell has to be marked again after the loop; left free, it would keep allTaken()
    // from becoming true and could be offered as a hint.
    if (hiddenCell() >= 0) setTaken(hiddenCell(), true);
}

// The index of the last cell, or -1 when the mode hides none or the grid is empty. A grid of 9
// cells gives 8.
int BoardModel::hiddenCell() const {
    return hidesLastCell_ && !cells_.empty() ? cellCount() - 1 : -1;
}

// ---- Filling

void BoardModel::fill() {
    // Filling works on a copy because fillPaths removes each idiom it lays, while words_ must keep
    // them for takeMatch.
    engine::VariantVector words = words_;
    FAIL_COND_RETURN_VOID(words.empty(), "error! paths for words not set!");
    // Both lists are cleared together, since removeFound relies on their matching indexes.
    placed_.clear();
    placedCells_.clear();
    if (mode_ == GameModeNovice)
        fillNovice(words);
    else
        fillPaths(words);
}

void BoardModel::fillNovice(engine::VariantVector& words) {
    // Every pair of cells of the 2 x 2 grid neighbours, so any order of the four cells can be traced.
    const size_t k = randomIndex(words.size());
    const std::string idiom = words[k].asString();
    std::vector<int> free(cells_.size());
    for (size_t i = 0; i < free.size(); ++i)
        free[i] = static_cast<int>(i);
    std::vector<int> laid;
    for (const engine::Variant& character : splitToSingleWord(idiom)) {
        if (free.empty()) {
            engine::log(engine::LogLevel::Error,
                        "error! level %s: idiom %s has more characters than the board has cells",
                        levelId_.c_str(), idiom.c_str());
            break;
        }
        // Draws from the cells still free and removes the drawn one below, so no two characters
        // share a cell.
        const size_t index = randomIndex(free.size());
        cells_[static_cast<size_t>(free[index])].text = character.asString();
        laid.push_back(free[index]);
        free.erase(free.begin() + static_cast<std::ptrdiff_t>(index));
    }
    placed_.push_back(idiom);
    placedCells_.push_back(std::move(laid));
}

void BoardModel::fillPaths(engine::VariantVector& words) {
    FAIL_COND_RETURN_VOID(pathSets_.empty(), "error! level %s: mode %d has no path sets", levelId_.c_str(),
                          static_cast<int>(mode_));
    const size_t setIndex = randomIndex(pathSets_.size());
    engine::log(engine::LogLevel::Info, "index path:%d", static_cast<int>(setIndex));
    // If the idioms run out partway, the paths already laid stay on the board and in placed_.
    for (const engine::Variant& path : split(pathSets_[setIndex].asString(), "/")) {
        const std::string pathText = path.asString();
        FAIL_COND_RETURN_VOID(words.empty(), "error! level %s: more paths than idioms, path %s stays empty",
                              levelId_.c_str(), pathText.c_str());
        engine::VariantVector numbers = split(pathText, ",");
        const int k = chooseIdiom(words);
        const std::string idiom = words[static_cast<size_t>(k)].asString();
        engine::log(engine::LogLevel::Info, "chengyu:%s path:%s", idiom.c_str(), pathText.c_str());
        // Half the time the path is walked backwards: "1,2,3,4" becomes 4,3,2,1 and the idiom's
        // first character lands in cell number 4. The cells still neighbour each other in the same
        // way.
        if (engine::Random::shared().below(2) == 1) std::reverse(numbers.begin(), numbers.end());
        placed_.push_back(idiom);
        placedCells_.push_back(layOnPath(idiom, numbers, pathText));
        // Removing the entry keeps it from being laid on a second path.
        words.erase(words.begin() + k);
    }
}

std::vector<int> BoardModel::layOnPath(const std::string& idiom, const engine::VariantVector& numbers,
                                       const std::string& pathText) {
    // Cells are written only inside the grid and only for characters the idiom has; what the path leaves out
    // keeps its text.
    const engine::VariantVector characters = splitToSingleWord(idiom);
    // One slot per character, with -1 meaning not laid. For a four-character idiom on 16 cells,
    // path "1,2,20,3" gives 0, 1, -1, 2.
    std::vector<int> laid(characters.size(), -1);
    bool outside = false;
    for (size_t m = 0; m < numbers.size(); ++m) {
        const int cell = numbers[m].asInt() - 1;
        // Range is tested before length, so a bad number beyond the idiom's end is still reported.
        if (cell < 0 || cell >= cellCount()) {
            outside = true;
            continue;
        }
        if (m >= characters.size()) continue;
        cells_[static_cast<size_t>(cell)].text = characters[m].asString();
        laid[m] = cell;
    }
    if (outside)
        engine::log(engine::LogLevel::Error, "error! level %s: path %s leaves the %d x %d grid",
                    levelId_.c_str(), pathText.c_str(), rows_, columns_);
    if (numbers.size() > characters.size())
        engine::log(engine::LogLevel::Error, "error! level %s: path %s is longer than its idiom %s",
                    levelId_.c_str(), pathText.c_str(), idiom.c_str());
    // Dropping the gaps leaves just real cells, 0, 1, 2 in the example above. After a gap, a
    // position in the result is therefore no longer the character's position in the idiom.
    std::erase(laid, -1);
    return laid;
}

// Returns an index into words, or -1 for an empty list. The choice is random, but it avoids first
// characters that taken cells show, as long as another candidate remains.
int BoardModel::chooseIdiom(const engine::VariantVector& words) const {
    if (words.empty()) return -1;
    const int k = static_cast<int>(randomIndex(words.size()));
    bool anyTaken = false;
    std::string taken;
    for (const Cell& cell : cells_) {
        if (!cell.taken) continue;
        anyTaken = true;
        taken += cell.text;
    }
    // With no taken cell there is nothing to avoid, and the first draw stands.
    if (!anyTaken) return k;

    // Prefer an idiom whose first character no taken cell already shows.
    engine::VariantVector candidates = words;
    std::string last;
    while (!candidates.empty()) {
        const size_t index = randomIndex(candidates.size());
        last = candidates[index].asString();
        engine::log(engine::LogLevel::Info, "chengyu:%s", last.c_str());
        const engine::VariantVector characters = splitToSingleWord(last);
        const std::string first = characters.empty() ? std::string() : characters.front().asString();
        // An empty first character is found in every text, so an idiom without characters counts
        // as a clash and is dropped.
        if (taken.find(first) == std::string::npos) break;
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(index));
    }
    // Candidates have shifted through the erasures, so the idiom is looked up again by its text.
    // If all of them clashed, last still holds the final one tried, and that one is used.
    for (size_t i = 0; i < words.size(); ++i)
        if (words[i].asString() == last) return static_cast<int>(i);
    return k;
}

// ---- Matching

bool BoardModel::takeMatch(const std::string& traced) {
    if (traced.empty()) return false;
    FAIL_COND_RETURN(words_.empty(), false, "error! bCanPutDown:paths for words not set!");
    // The traced text must equal a whole idiom, in order. Any idiom left in words_ counts, even
    // one that fill did not lay. Just the first equal entry is removed, so a duplicate can be
    // matched again.
    for (size_t i = 0; i < words_.size(); ++i) {
        const std::string& word = words_[i].asString();
        if (word.empty() || word != traced) continue;
        engine::log(engine::LogLevel::Info, "remove before words.size = %lu",
                    static_cast<unsigned long>(words_.size()));
        words_.erase(words_.begin() + static_cast<std::ptrdiff_t>(i));
        engine::log(engine::LogLevel::Info, "remove end words.size = %lu",
                    static_cast<unsigned long>(words_.size()));
        return true;
    }
    return false;
}

// Keeps the record of laid idioms in step after a match. False means the word was not laid, which
// is possible because takeMatch accepts any listed idiom.
bool BoardModel::removeFound(const std::string& word) {
    // Each placed idiom has its cells at the same index.
    ENGINE_ASSERT(placed_.size() == placedCells_.size());
    for (size_t i = 0; i < placed_.size(); ++i) {
        if (placed_[i].asString() != word) continue;
        placed_.erase(placed_.begin() + static_cast<std::ptrdiff_t>(i));
        placedCells_.erase(placedCells_.begin() + static_cast<std::ptrdiff_t>(i));
        return true;
    }
    return false;
}

// ---- Hints

engine::VariantVector BoardModel::hintWords() const {
    FAIL_COND_RETURN(words_.empty(), engine::VariantVector(), "error! getHintWords:paths for words not set!");
    if (placed_.empty()) return {};
    // The front entry is the earliest laid idiom not yet removed, so repeated hints stay with one
    // idiom until it is found.
    const std::string idiom = placed_.front().asString();
    engine::log(engine::LogLevel::Info, "chengyu:%s", idiom.c_str());
    return splitToSingleWord(idiom);
}

std::vector<int> BoardModel::cellsShowing(const engine::VariantVector& characters) const {
    std::vector<int> free;
    for (int i = 0; i < cellCount(); ++i)
        if (!isTaken(i)) free.push_back(i);
    WARN_COND_RETURN(free.empty(), std::vector<int>(), "warning!没有留下star!");
    std::vector<int> found;
    for (const engine::Variant& character : characters) {
        const std::string& text = character.asString();
        // A used cell is overwritten with -1 in the local list, so a character occurring twice in
        // an idiom gets two different cells. A character no free cell shows is skipped, which can
        // make the result shorter than the idiom.
        for (int& cell : free) {
            if (cell >= 0 && this->text(cell) == text) {
                found.push_back(cell);
                cell = -1;
                break;
            }
        }
    }
    return found;
}

std::vector<int> BoardModel::hintTarget(size_t shownTiles) const {
    const engine::VariantVector characters = hintWords();
    if (characters.empty()) return {};
    // With four characters, 0 to 3 shown tiles still yield the cells of the whole idiom; 4 or more
    // yield nothing.
    if (shownTiles >= characters.size()) {
        engine::log(engine::LogLevel::Info, "提示已经填写满了!");
        return {};
    }
    return cellsShowing(characters);
}

// ---- Cells

int BoardModel::cellAt(int row, int column) const {
    // Both coordinates are checked before they are combined: on a grid of 4 columns, row 0 and
    // column 4 would otherwise give 4, the first cell of the next row.
    if (row < 0 || row >= rows_ || column < 0 || column >= columns_) return -1;
    return row * columns_ + column;
}

bool BoardModel::neighbours(int a, int b) const {
    if (a < 0 || b < 0 || a >= cellCount() || b >= cellCount()) return false;
    // Rows and columns are compared rather than indexes. With 4 columns, cells 3 and 4 are
    // adjacent numbers but lie 3 columns apart, so they are not neighbours. Diagonals count; a
    // cell is not its own neighbour.
    const int dr = rowOf(b) - rowOf(a);
    const int dc = columnOf(b) - columnOf(a);
    return std::abs(dr) <= 1 && std::abs(dc) <= 1 && (dr != 0 || dc != 0);
}

bool BoardModel::allTaken() const {
    // The hidden cell counts as taken, so it does not hold back a solved board. A grid without
    // cells gives true as well.
    return std::all_of(cells_.begin(), cells_.end(), [](const Cell& cell) { return cell.taken; });
}

}  // namespace game
