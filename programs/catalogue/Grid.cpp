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
    static const std::vector<Grid> grids = {
        {7, 2, 2, 0}, {8, 3, 3, 9}, {9, 3, 4, 0}, {10, 4, 4, 0}, {11, 4, 5, 0}, {12, 4, 6, 0},
    };
    return grids;
}

const Grid* gridForMode(int mode) {
    for (const auto& grid : allGrids()) {
        if (grid.mode == mode) return &grid;
    }
    return nullptr;
}

}  // namespace catalogue
