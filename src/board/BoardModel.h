#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/base/Variant.h"
#include "util/GameMode.h"

namespace game {

// The puzzle of one board without its nodes: the grid's cells (the character each shows, whether it is
// taken), the level's idioms, the mode's path sets, the idioms laid on this board with their cells, and the
// rules that fill the grid, match a trace and pick the hint's cells. Cells are numbered from 0, row by row
// from the top left. Random choices come from the shared seeded source, drawn in the order the board has
// always drawn them, so a seed lays out the same board.
//
// A cell is taken while it is traced, once its idiom was found, and for the whole level when the mode hides
// it (the ninth cell of mode 8). The board's view keeps its cells' nodes in step with this model.
class BoardModel {
public:
    // A uniform index below n from the shared source; 0, and nothing drawn, for at most one choice.
    static size_t randomIndex(size_t n);

    // ---- Set-up

    // The mode's grid; an invalid mode logs "error! game mode is wrong!" and keeps the shape it had.
    bool setMode(GameMode mode);
    // The mode record's "paths": path sets split at "?" (none when empty), each split at "/" into paths when
    // the board is filled.
    void setPathSets(const std::string& paths);
    // The level's idioms, as the player reads them; the level's id only names the level in error lines.
    void setWords(engine::VariantVector words, const std::string& levelId);

    // Every cell free and showing its number (from 1); the hidden cell taken.
    void numberCells();
    // Every cell free again, keeping its character; the hidden cell taken again.
    void freeAllCells();
    // Lays idioms of the words list on the cells: mode 7 puts one idiom on its four cells in random order,
    // the other modes put one idiom on each path of a random path set, each path run in either direction.
    // Cells no path covers keep their text.
    void fill();
    // Index into words of the idiom to lay next: a random one, or, when cells are taken, one whose first
    // character no taken cell shows, as far as the draws find one.
    int chooseIdiom(const engine::VariantVector& words) const;

    // ---- Matching

    // The traced text is an idiom of the words list (placed or not): that entry leaves the list.
    bool takeMatch(const std::string& traced);
    // The first placed idiom equal to word leaves the placed idioms with its cells; false when none is.
    bool removeFound(const std::string& word);

    // ---- Hints

    // The characters of the current idiom, the first placed one; empty when none is left.
    engine::VariantVector hintWords() const;
    // For each character, the first free cell (row by row) showing it, each cell at most once; a character
    // no free cell shows adds nothing.
    std::vector<int> cellsShowing(const engine::VariantVector& characters) const;
    // The cells of the current idiom for the guide, while fewer than its characters are shown as answer
    // tiles; empty otherwise.
    std::vector<int> hintTarget(size_t shownTiles) const;

    // ---- Cells

    GameMode mode() const { return mode_; }
    int rows() const { return rows_; }
    int columns() const { return columns_; }
    int cellCount() const { return rows_ * columns_; }
    // The cell at a row and column; -1 outside the grid.
    int cellAt(int row, int column) const;
    int rowOf(int cell) const { return cell / columns_; }
    int columnOf(int cell) const { return cell % columns_; }
    // The cell the mode hides for the whole level; -1 when it hides none.
    int hiddenCell() const;
    const std::string& text(int cell) const { return cells_[static_cast<size_t>(cell)].text; }
    bool isTaken(int cell) const { return cells_[static_cast<size_t>(cell)].taken; }
    void setTaken(int cell, bool taken) { cells_[static_cast<size_t>(cell)].taken = taken; }
    // One of the eight neighbours: rows and columns differ by at most 1, not both by 0.
    bool neighbours(int a, int b) const;
    bool allTaken() const;

    const engine::VariantVector& words() const { return words_; }
    const engine::VariantVector& pathSets() const { return pathSets_; }
    // The idioms laid on this board, in laying order, and parallel to them their cells in character order.
    const engine::VariantVector& placedIdioms() const { return placed_; }
    const std::vector<std::vector<int>>& placedCells() const { return placedCells_; }

private:
    struct Cell {
        std::string text;
        bool taken = false;
    };

    void fillNovice(engine::VariantVector& words);
    void fillPaths(engine::VariantVector& words);
    // Lays one idiom on the cells numbered (from 1) in `numbers`; returns its cells in character order.
    std::vector<int> layOnPath(const std::string& idiom, const engine::VariantVector& numbers,
                               const std::string& pathText);

    GameMode mode_ = GameModeNone;
    int rows_ = 0;
    int columns_ = 0;
    bool hidesLastCell_ = false;
    std::vector<Cell> cells_;
    std::string levelId_;
    engine::VariantVector words_;
    engine::VariantVector pathSets_;
    engine::VariantVector placed_;
    std::vector<std::vector<int>> placedCells_;
};

}  // namespace game
