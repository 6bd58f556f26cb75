#include <gtest/gtest.h>

#include "programs/catalogue/Grid.h"
#include "tests/src/board/BoardFixture.h"

namespace {

// The tool checks levels against the grids the board lays out: for every mode, a board of the shipped
// catalogue has the tool's rows, columns and hidden cell.
class GridShapeTest : public BoardTest {};

TEST_F(GridShapeTest, TheBoardAndTheToolShareEveryModesGrid) {
    ASSERT_EQ(catalogue::allGrids().size(), static_cast<size_t>(game::kGameModeCount));
    for (const catalogue::Grid& grid : catalogue::allGrids()) {
        SCOPED_TRACE(grid.mode);
        open(static_cast<game::GameMode>(grid.mode));
        ASSERT_EQ(board->getModel().rows(), grid.rows);
        ASSERT_EQ(board->getModel().columns(), grid.columns);
        int inPlay = 0;
        for (int cellNumber = 1; cellNumber <= grid.cellCount(); ++cellNumber) {
            const game::Star* star = cell(grid.row(cellNumber), grid.column(cellNumber));
            EXPECT_EQ(star->isbVisiable(), grid.inPlay(cellNumber)) << "cell " << cellNumber;
            if (star->isbVisiable()) ++inPlay;
        }
        EXPECT_EQ(inPlay, grid.cellsInPlay());
    }
}

}  // namespace
