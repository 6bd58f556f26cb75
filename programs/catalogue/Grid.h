#pragma once

#include <vector>

#include "util/GameMode.h"

namespace catalogue {

// The board shape of one game mode, taken from the game's own definition (util/GameMode.h). Cells are
// numbered from 1, row by row from the top left, the way the board reads the catalogue's path sets.
struct Grid {
    int mode = 0;
    int rows = 0;
    int columns = 0;
    // Cell number the board hides for the whole level (mode 8's bottom-right cell), or 0.
    int hiddenCell = 0;

    int cellCount() const { return rows * columns; }
    bool contains(int cell) const { return cell >= 1 && cell <= cellCount(); }
    bool inPlay(int cell) const { return contains(cell) && cell != hiddenCell; }
    int cellsInPlay() const { return cellCount() - (hiddenCell != 0 ? 1 : 0); }
    // Idioms on one board: one per four cells in play.
    int idiomsPerBoard() const { return cellsInPlay() / 4; }
    int row(int cell) const { return (cell - 1) / columns; }
    int column(int cell) const { return (cell - 1) % columns; }
    // True for two different cells of the grid that touch in one of the eight directions.
    bool neighbours(int a, int b) const;
    // The cells in play that neighbour cell, in number order.
    std::vector<int> neighboursOf(int cell) const;
};

// The six modes 7 to 12 in catalogue order, with the grids the board uses.
const std::vector<Grid>& allGrids();
// The grid of a mode, or null for a value outside 7 to 12.
const Grid* gridForMode(int mode);
// The mode stored at a catalogue index (index + 7).
inline int modeAtIndex(int index) {
    return index + game::kFirstGameMode;
}

}  // namespace catalogue
