/*
 * Tells which cells of a board touch, and turns the game's range of modes into one shared table of
 * grids, built on first use and searched by mode.
 */
#include "Grid.h"

#include <cstdlib>

namespace catalogue {

bool Grid::neighbours(int a, int b) const {
    if (!contains(a) || !contains(b) || a == b) return false;
    return std::abs(row(a) - row(b)) <= 1 && std::abs(column(a) - column(b)) <= 1;
}

std::vector<int> Grid::neighboursOf(int cell) const {
    std::vector<int> out;
    for (int other = 1; other <= cellCount(); ++other) {
        if (inPlay(other) && neighbours(cell, other)) out.push_back(other);
    }
    return out;
}

const std::vector<Grid>& allGrids() {
    static const std::vector<Grid> grids = [] {
        std::vector<Grid> all;
        for (int mode = game::kFirstGameMode; mode <= game::kLastGameMode; ++mode) {
            const game::GridShape shape = game::gridShapeForMode(mode);
            all.push_back({mode, shape.rows, shape.columns, shape.hidesLastCell ? shape.cellCount() : 0});
        }
        return all;
    }();
    return grids;
}

const Grid* gridForMode(int mode) {
    for (const auto& grid : allGrids()) {
        // The pointer stays valid for the rest of the program, because the static table is handed
        // out as const and never grows after it is built.
        if (grid.mode == mode) return &grid;
    }
    return nullptr;
}

}  // namespace catalogue
