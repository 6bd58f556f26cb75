/*
 * Checks how StarMatrix lays out a level: where cells and answer slots stand, how idioms are
 * spread along the catalogue's paths, and what a reset, an animated start or a broken record does
 * to the board. Tests open a catalogue level with open, or set layer->mode and pass their own path
 * and word records to openWith. They then read the cells and compare them with placedIdioms(),
 * whose indices match those of placedIdiomCells(). Idiom order and path direction vary between
 * layouts, so the tests accept each possible result or lay the board out 20 times and collect the
 * results.
 */
#include <gtest/gtest.h>

#include <set>

#include "tests/src/board/BoardFixture.h"
#include "util/XCaseStringUtil.h"

namespace {

using engine::Point;
using game::GameMode;
using game::Star;
using game::StarMatrix;

class StarMatrixLayoutTest : public BoardTest {};

// Expected geometry of one mode, written out as numbers so that a change in the layout formula
// shows up.
struct LayoutCase {
    GameMode mode;
    int rows, columns;
    // Lower edge of the grid. The heights of the slot row and of the grid's top are derived from
    // it.
    float bottom;
    Point first;  // cell (0, 0)
    Point last;   // cell (rows - 1, columns - 1)
    // In the table this equals the number of idioms that fit, rows * columns / 4 rounded down: 1,
    // 2, 4 and 6.
    int clockUnits;
};

// Grid centred on the 640 × 1136 visible area, cells 100 units above their grid points, answer slots centred
// as a row of four mode-12 slots 40 units above the grid's bottom.
TEST_F(StarMatrixLayoutTest, CellsAndSlotsStandWhereTheGeometrySays) {
    // For the 4 x 4 mode a cell is 125 wide with gaps of 20, so the grid spans 4 * 125 + 3 * 20 =
    // 560. That leaves (1136 - 560) / 2 = 288 below it and (640 - 560) / 2 = 40 at its left, and
    // puts the first cell's centre at x = 40 + 62.5 = 102.5.
    const LayoutCase cases[] = {
        {game::GameModeNovice, 2, 2, 298, {180, 828}, {460, 548}, 1},
        {game::GameModeArcade, 3, 3, 287, {126, 882}, {514, 494}, 2},
        {game::GameModeBrainBurning, 4, 4, 288, {102.5f, 905.5f}, {537.5f, 470.5f}, 4},
        {game::GameModeUltimatePK, 4, 6, 382, {75, 835}, {565, 541}, 6},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.mode);
        open(c.mode);
        EXPECT_EQ(board->getModel().rows(), c.rows);
        EXPECT_EQ(board->getModel().columns(), c.columns);
        EXPECT_EQ(board->getMatrixBottom(), c.bottom);
        EXPECT_EQ(board->getBottomStarsPosY(), c.bottom + 40);
        const float h = Star::getStarSize(c.mode).height;
        // The last 20 is taken off because gaps lie only between rows. With four rows of 125 the
        // top is 288 + 4 * 145 - 20 = 848.
        EXPECT_EQ(board->getMatrixTop(), c.bottom + c.rows * (20 + h) - 20);
        EXPECT_EQ(cell(0, 0)->getPosition(), c.first);
        EXPECT_EQ(cell(c.rows - 1, c.columns - 1)->getPosition(), c.last);
        // Position and destination agree, so the cell has no way left to travel.
        EXPECT_EQ(cell(c.rows - 1, c.columns - 1)->getDesPosition(), c.last);
        EXPECT_EQ(layer->clockUnits.back(), c.clockUnits);

        ASSERT_EQ(board->getBottomStars().size(), 4u);
        // Four slots of 78 with gaps of 10 span 342, which leaves (640 - 342) / 2 = 149 at the
        // left and puts the first centre at 188. The next ones follow 88 apart, the same in each
        // mode.
        const float xs[] = {188, 276, 364, 452};
        for (size_t i = 0; i < 4; ++i) {
            const Star* slot = board->getBottomStars()[i];
            EXPECT_EQ(slot->getPosition(), Point(xs[i], c.bottom + 40));
            EXPECT_EQ(slot->getMyColor(), Star::kAnswerSlot);
            EXPECT_EQ(slot->getRow(), static_cast<int>(i));
            EXPECT_EQ(slot->getText(), "");
            // The test fixes just a lower bound for each channel, so the slot colour may vary as
            // long as it stays light.
            const engine::ColorF colour = slot->getStarColor();
            EXPECT_GE(colour.r, 0.5f);
            EXPECT_GE(colour.g, 0.5f);
            EXPECT_GE(colour.b, 0.5f);
        }
    }
}

TEST_F(StarMatrixLayoutTest, MiddleRowsOfTheFourByFourBoard) {
    open(game::GameModeBrainBurning);
    // Columns are 145 apart, a cell of 125 plus a gap of 20. Rows have the same pitch and go down
    // from the top: 905.5, 760.5, 615.5, 470.5.
    const float xs[] = {102.5f, 247.5f, 392.5f, 537.5f};
    for (int j = 0; j < 4; ++j)
        EXPECT_EQ(at(0, j), Point(xs[j], 905.5f));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(at(i, 0).y, 905.5f - 145 * i);
}

// Every cell in play shows a character; each placed idiom lies on neighbouring cells in order and spells
// itself; cells are tagged row by row from 1; the palette has six distinct colours of the 25, handed out once
// each per six cells.
TEST_F(StarMatrixLayoutTest, RealLevelsOfEveryModeAreFilledAlongPaths) {
    const auto all = StarMatrix::getAllRandomColor();
    // The cast relies on the modes being numbered 7 to 12 without a gap.
    for (int mode = 7; mode <= 12; ++mode) {
        for (int level : {0, 17, 99}) {
            SCOPED_TRACE(testing::Message() << "mode " << mode << " level " << level);
            engine::LogCapture log;
            open(static_cast<GameMode>(mode), level);
            // Makes this a check of the catalogue too: a broken path in one of the sampled levels
            // would log an error.
            EXPECT_EQ(log.countPrefix("error!"), 0u);
            const int rows = board->getModel().rows(), columns = board->getModel().columns();

            const auto& palette = board->getPalette();
            ASSERT_EQ(palette.size(), 6u);
            for (const auto& c : palette)
                EXPECT_NE(std::find(all.begin(), all.end(), c), all.end());
            std::vector<engine::ColorF> seen;
            for (int i = 0; i < rows; ++i) {
                for (int j = 0; j < columns; ++j) {
                    const Star* s = cell(i, j);
                    EXPECT_EQ(s->getTag(), i * columns + j + 1);
                    EXPECT_EQ(s->getRow(), i);
                    EXPECT_EQ(s->getColumn(), j);
                    EXPECT_EQ(s->getTextColor(), engine::Color8::white());
                    // Nine cells hold two idioms of four characters, so the last one is left over
                    // and shows its number instead.
                    const bool hidden = mode == game::GameModeArcade && i == 2 && j == 2;
                    EXPECT_EQ(game::XCaseStringUtil::create(s->getText())->getLength(), 1);
                    if (!hidden) {
                        // In UTF-8 the first byte of a character outside ASCII is 0x80 or more, so
                        // a cell that still shows its number fails here. The cast is needed
                        // because plain char may be signed.
                        EXPECT_GE(static_cast<unsigned char>(s->getText()[0]), 0x80) << s->getText();
                    }
                    seen.push_back(s->getStarColor());
                }
            }
            // Looks at full blocks of six only. Of the 16 cells of a 4 x 4 board it checks 0 to 5
            // and 6 to 11, and the last four are not compared.
            for (size_t start = 0; start + 6 <= seen.size(); start += 6) {
                std::vector<engine::ColorF> block(seen.begin() + start, seen.begin() + start + 6);
                for (const auto& c : palette)
                    EXPECT_EQ(std::count(block.begin(), block.end(), c), 1);
            }

            const auto idioms = board->placedIdiomCells();
            // The integer division gives 9 / 4 = 2 for the 3 x 3 board.
            ASSERT_EQ(idioms.size(), static_cast<size_t>(rows * columns / 4));
            for (size_t k = 0; k < idioms.size(); ++k) {
                std::string spelled;
                for (size_t m = 0; m < idioms[k].size(); ++m) {
                    const Star* s = board->getStarByTouch(idioms[k][m]);
                    ASSERT_NE(s, nullptr);
                    spelled += s->getText();
                    if (m > 0) {
                        const Star* prev = board->getStarByTouch(idioms[k][m - 1]);
                        // A difference of at most 1 in both directions also admits diagonal
                        // neighbours.
                        EXPECT_LE(std::abs(s->getRow() - prev->getRow()), 1);
                        EXPECT_LE(std::abs(s->getColumn() - prev->getColumn()), 1);
                    }
                }
                EXPECT_EQ(spelled, board->getModel().placedIdioms()[k].asString());
            }
        }
    }
}

TEST_F(StarMatrixLayoutTest, ArcadeHidesTheNinthCell) {
    open(game::GameModeArcade, 3);
    const Star* ninth = cell(2, 2);
    EXPECT_EQ(ninth->getText(), "9");
    EXPECT_FALSE(ninth->isVisible());
    // Counting as selected keeps the hidden cell out of the unselected ones, 8 instead of 9, so it
    // does not look like a cell still to be traced.
    EXPECT_TRUE(ninth->isSelected());
    EXPECT_EQ(ninth->getScale(), 0);
    EXPECT_EQ(board->getLeftUnSelectedStars().size(), 8u);
}

TEST_F(StarMatrixLayoutTest, NoviceIgnoresPathsAndUsesAllFourCells) {
    layer->mode = game::GameModeNovice;
    // Cell 9 does not exist on a 2 x 2 board, so using this path could not fill the four cells.
    engine::VariantMap mode{{"paths", "9,9,9,9"}};
    std::set<std::string> orders;
    for (int i = 0; i < 20; ++i) {
        openWith(mode, {{"id", "0"}, {"words", "画蛇添足"}});
        std::string order;
        // A multiset ignores the order but still notices a character that is missing or placed
        // twice.
        std::multiset<std::string> characters;
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 2; ++c) {
                order += cell(r, c)->getText();
                characters.insert(cell(r, c)->getText());
            }
        EXPECT_EQ(characters, (std::multiset<std::string>{"画", "蛇", "添", "足"}));
        orders.insert(order);
        ASSERT_EQ(board->placedIdiomCells().size(), 1u);
    }
    // The characters are shuffled, so 20 layouts have to give at least two different orders.
    EXPECT_GT(orders.size(), 1u);
}

// '1,2,3,4/8,7,6,5' on four columns: the first idiom on the top row, the second on the second row, each in
// either direction.
TEST_F(StarMatrixLayoutTest, PathSetLaysIdiomsAlongItsRows) {
    layer->mode = game::GameModeChallenge;
    std::set<std::string> topRows;
    for (int i = 0; i < 20; ++i) {
        openWith({{"paths", "1,2,3,4/8,7,6,5"}}, {{"id", "5"}, {"words", "一帆风顺,万紫千红"}});
        std::string row0, row1;
        for (int c = 0; c < 4; ++c) {
            row0 += cell(0, c)->getText();
            row1 += cell(1, c)->getText();
        }
        const std::string first = board->getModel().placedIdioms()[0].asString();
        const std::string second = board->getModel().placedIdioms()[1].asString();
        // Reverses whole characters. Reversing the bytes would break their UTF-8 sequences.
        auto reversed = [](const std::string& s) {
            auto units = game::splitToSingleWord(s);
            std::string out;
            for (auto it = units.rbegin(); it != units.rend(); ++it)
                out += it->asString();
            return out;
        };
        EXPECT_TRUE(row0 == first || row0 == reversed(first)) << row0;
        EXPECT_TRUE(row1 == second || row1 == reversed(second)) << row1;
        topRows.insert(row0);
        // A cell without a character shows its own number, here 2 * 4 + 0 + 1 = 9.
        EXPECT_EQ(cell(2, 0)->getText(), "9");  // no path covers the third row
    }
    EXPECT_EQ(topRows.size(), 4u);  // both idioms first, both directions
}

TEST_F(StarMatrixLayoutTest, ResetRefillsTheSameCellsWithTheFullWordsList) {
    open(game::GameModeBrainBurning, 4);
    const auto before = board->getPalette();
    const Point slot0 = board->getBottomStars()[0]->getPosition();
    // Gives the reset something to undo: one word is gone and four tiles have been added.
    trace(board->placedIdiomCells().front());
    ASSERT_EQ(board->getModel().words().size(), 3u);
    ASSERT_EQ(board->getAnswerTiles().size(), 4u);
    // Taken while the four answer tiles are children of the board, hence the minus 4 after the
    // reset.
    const size_t children = board->getChildrenCount();

    board->runResetMode(false);
    EXPECT_EQ(board->getModel().words().size(), 4u);
    EXPECT_EQ(board->getModel().placedIdioms().size(), 4u);
    EXPECT_TRUE(board->getAnswerTiles().empty());
    EXPECT_EQ(board->getChildrenCount(), children - 4);
    EXPECT_EQ(layer->titles.back(), "");
    EXPECT_EQ(board->getLeftUnSelectedStars().size(), 16u);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            EXPECT_EQ(cell(i, j)->getScale(), 1);
    // A reset keeps the palette and the slots. What it renews is the words, the placed idioms and
    // the state of the cells.
    EXPECT_EQ(board->getPalette(), before);
    EXPECT_EQ(board->getBottomStars().size(), 4u);
    EXPECT_EQ(board->getBottomStars()[0]->getPosition(), slot0);
    // Proves that the refilled board can be played to its end. The single timer stop comes from
    // here, since the idiom found before the reset left the level unsolved.
    solve();
    EXPECT_EQ(layer->timerStops, 1);
}

TEST_F(StarMatrixLayoutTest, ResetOfArcadeHidesTheNinthCellAgain) {
    open(game::GameModeArcade);
    // Refilling resets the cells, so the ninth has to be hidden and marked as selected once more.
    board->runResetMode(true);
    EXPECT_FALSE(cell(2, 2)->isVisible());
    EXPECT_TRUE(cell(2, 2)->isSelected());
    EXPECT_EQ(board->getLeftUnSelectedStars().size(), 8u);
}

TEST_F(StarMatrixLayoutTest, AnimatedBoardGrowsIn) {
    // Builds the board by hand in order to pass true to initMatrix. The layer gets its mode before
    // create, which reads it from there.
    layer->mode = game::GameModeCrazy;
    const int index = game::Constant::getIndexByGameMode(game::GameModeCrazy);
    layer->modeMap = data().getModeMap(index);
    layer->levelMap = data().getNextLevelMapAtIndex(index, 0);
    board = StarMatrix::create(layer);
    board->initMatrix(true);
    layer->addChild(board);
    // Cells start at a fifth of their size and have to be full size within a quarter of a second.
    EXPECT_EQ(cell(1, 1)->getScale(), 0.2f);
    step(0.25);
    EXPECT_EQ(cell(1, 1)->getScale(), 1.0f);
}

TEST_F(StarMatrixLayoutTest, InvalidModeLeavesAnEmptyBoard) {
    // One below the lowest mode, 7. The board is still created, but without rows, and a lookup by
    // tag has to return null.
    layer->mode = static_cast<GameMode>(6);
    engine::LogCapture log;
    board = StarMatrix::create(layer);
    EXPECT_TRUE(log.contains("error! game mode is wrong!"));
    EXPECT_EQ(board->getModel().rows(), 0);
    EXPECT_EQ(board->getStarByTag(0), nullptr);
}

// Catalogue data that breaks the board's invariants: one "error!" line naming the level per broken path, no
// cell outside the grid touched, the rest of the board filled.
TEST_F(StarMatrixLayoutTest, BrokenCatalogueRecordsAreReportedAndContained) {
    // One broken record with the log lines and the number of placed idioms it must lead to.
    struct Case {
        const char* name;
        const char* paths;
        const char* words;
        // Beginnings of the expected lines, in order. The rest of a line may vary, for instance
        // with the idiom that was put on the path.
        std::vector<std::string> errors;
        size_t placed;
    };
    // The grid has cells 1 to 12, so 0 and 99 lie outside. An idiom on a damaged path still counts
    // as placed. A path that is too short is accepted without a message.
    const Case cases[] = {
        {"path longer than its idiom",
         "1,2,3,4,5/9,10,11,12",
         "一帆风顺,万紫千红",
         {"error! level 77: path 1,2,3,4,5 is longer than its idiom "},
         2},
        {"cell number outside the grid",
         "1,2,3,99/9,10,11,12",
         "一帆风顺,万紫千红",
         {"error! level 77: path 1,2,3,99 leaves the 3 x 4 grid"},
         2},
        {"cell number 0", "0,1,2,3", "一帆风顺", {"error! level 77: path 0,1,2,3 leaves the 3 x 4 grid"}, 1},
        {"cell number that is no number",
         "a,b,c,d",
         "一帆风顺",
         {"error! level 77: path a,b,c,d leaves the 3 x 4 grid"},
         1},
        {"more paths than idioms",
         "1,2,3,4/5,6,7,8/9,10,11,12",
         "一帆风顺",
         {"error! level 77: more paths than idioms, path 5,6,7,8 stays empty"},
         1},
        {"no path sets", "", "一帆风顺", {"error! level 77: mode 9 has no path sets"}, 0},
        {"path shorter than its idiom", "1,2,3/9,10,11,12", "一帆风顺,万紫千红", {}, 2},
    };
    layer->mode = game::GameModeChallenge;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::LogCapture log;
        openWith({{"paths", c.paths}}, {{"id", "77"}, {"words", c.words}});
        std::vector<std::string> errors;
        // Keeps just the error lines, because a layout may log other things as well.
        for (const std::string& line : log.lines())
            if (line.rfind("error!", 0) == 0) errors.push_back(line);
        // Has to be an ASSERT: the loop below uses the same index for both lists.
        ASSERT_EQ(errors.size(), c.errors.size()) << testing::PrintToString(errors);
        for (size_t i = 0; i < errors.size(); ++i)
            EXPECT_EQ(errors[i].rfind(c.errors[i], 0), 0u) << errors[i];
        EXPECT_EQ(board->getModel().placedIdioms().size(), c.placed);
        // Whatever was placed shows the idiom's characters in order, minus those the path could not hold.
        const auto idioms = board->placedIdiomCells();
        for (size_t k = 0; k < idioms.size(); ++k) {
            const std::string idiom = board->getModel().placedIdioms()[k].asString();
            // Byte offset of the last match. Each search starts there, so characters out of order
            // are not found. Cells showing the first three characters of 一帆风顺 match at 0, 3 and 6,
            // as each takes three bytes in UTF-8.
            size_t from = 0;
            for (const Point& p : idioms[k]) {
                from = idiom.find(board->getStarByTouch(p)->getText(), from);
                ASSERT_NE(from, std::string::npos);
            }
        }
    }
}

}  // namespace
