/*
 * Checks the two aids a board gives: hint tiles that fill the answer row with the current idiom's
 * characters, and a pointer that walks under that idiom's cells. The current idiom is the first
 * entry of placedIdioms(), and placedIdiomCells().front() gives its touch points. Finding an idiom
 * removes it from the front, so a test that goes on after a trace has to read both again. The
 * guide also depends on the answer row, since a full row leaves it no step to show.
 */
#include <gtest/gtest.h>

#include "engine/scene/Sprite.h"
#include "tests/src/board/BoardFixture.h"
#include "util/XCaseStringUtil.h"

namespace {

using engine::Point;
using game::Star;

class StarMatrixGuideTest : public BoardTest {
protected:
    // Joins the tiles in slot order, so one comparison with an idiom checks both the characters
    // and their order.
    std::string answerRow() const {
        std::string text;
        for (const Star* tile : board->getAnswerTiles())
            text += tile->getText();
        return text;
    }
    // Null on a board whose guide has not started, so check it before use.
    engine::Sprite* pointer() const { return board->getLeadPointer(); }
    // Four cells of a row that spell no idiom of the level.
    void wrongTrace() {
        // Starts at the bottom row and goes up. A row that spells an idiom still in words() is
        // skipped, since tracing it would use up its cells instead of being refused.
        for (int r = 3; r >= 0; --r) {
            std::string row;
            for (int c = 0; c < 4; ++c)
                row += cell(r, c)->getText();
            // Left to right is the one direction to compare, because the trace below runs that way
            // and a match depends on the order of the cells.
            bool idiom = false;
            for (const engine::Variant& w : board->getModel().words())
                idiom = idiom || w.asString() == row;
            if (idiom) continue;
            traceCells({{r, 0}, {r, 1}, {r, 2}, {r, 3}});
            return;
        }
        // FAIL leaves this helper, not the test that called it.
        FAIL() << "every row spells an idiom";
    }
};

TEST_F(StarMatrixGuideTest, FourHintsShowTheCurrentIdiomAndTheFifthStartsAgain) {
    open(game::GameModeBrainBurning, 6);
    const std::string idiom = board->getModel().placedIdioms()[0].asString();
    const auto characters = game::splitToSingleWord(idiom);
    const auto cells = board->placedIdiomCells().front();
    for (size_t k = 0; k < 4; ++k) {
        ASSERT_TRUE(board->hintBotomStars());
        ASSERT_EQ(board->getAnswerTiles().size(), k + 1);
        const Star* tile = board->getAnswerTiles()[k];
        EXPECT_EQ(tile->getText(), characters[k].asString());
        // At its slot at once, scaled down, with the small picture.
        EXPECT_EQ(tile->getPosition(), board->getBottomStars()[k]->getPosition());
        // 78 is the star size of mode 12, which the slots use, and 125 that of this mode, so a
        // tile shrinks to 0.624 to fit its slot.
        EXPECT_FLOAT_EQ(tile->getScale(), 78.0f / 125.0f);
        EXPECT_EQ(tile->getBackground()->getFileName(), "game_circle_5.png");
        // The tile carries the row and column of the board cell it stands for, not the index of
        // its slot.
        EXPECT_EQ(board->getStarByTouch(cells[k])->getRow(), tile->getRow());
        EXPECT_EQ(board->getStarByTouch(cells[k])->getColumn(), tile->getColumn());
    }
    EXPECT_EQ(answerRow(), idiom);

    engine::LogCapture log;
    ASSERT_TRUE(board->hintBotomStars());
    EXPECT_TRUE(log.contains("提示已经填写满了!"));
    EXPECT_EQ(answerRow(), characters[0].asString());
    // Hints trace nothing.
    EXPECT_EQ(board->getLeftUnSelectedStars().size(), 16u);
    EXPECT_EQ(board->getModel().words().size(), 4u);
}

TEST_F(StarMatrixGuideTest, HintAfterAFoundIdiomStartsTheNextOne) {
    open(game::GameModeBrainBurning, 6);
    trace(board->placedIdiomCells().front());
    // Gives the found idiom's tiles time to reach their slots.
    step(0.35);
    ASSERT_EQ(board->getAnswerTiles().size(), 4u);
    // Read after the trace, when index 0 already names the next idiom. The hint then swaps the
    // four found tiles for one tile with this idiom's first character.
    const std::string next = board->getModel().placedIdioms()[0].asString();
    ASSERT_TRUE(board->hintBotomStars());
    EXPECT_EQ(answerRow(), game::splitToSingleWord(next)[0].asString());

    // Finding the idiom replaces the hint tiles.
    trace(board->placedIdiomCells().front());
    EXPECT_EQ(answerRow(), next);
}

TEST_F(StarMatrixGuideTest, NoHintWithoutACurrentIdiom) {
    open(game::GameModeArcade, 2);
    // With the level solved no idiom is current, so the hint has to return false and the target
    // has to be empty.
    solve();
    EXPECT_FALSE(board->hintBotomStars());
    EXPECT_TRUE(board->getLeadTarget().empty());
}

// The current idiom shares a character with an idiom laid on an earlier row: hints and the guide take that
// earlier cell.
TEST_F(StarMatrixGuideTest, SharedCharacterIsTakenFromTheEarlierCell) {
    layer->mode = game::GameModeChallenge;
    // Cells are numbered from 1, row by row, on a 3 x 4 grid. The first placed idiom therefore
    // lies on row 1 and the second on row 0, and both contain 一.
    openWith({{"paths", "5,6,7,8/1,2,3,4"}}, {{"id", "9"}, {"words", "大吃一惊,一帆风顺"}});
    const std::string current = board->getModel().placedIdioms()[0].asString();
    const auto characters = game::splitToSingleWord(current);
    // Either idiom can be placed first. 一 is at index 2 of 大吃一惊 and at index 0 of 一帆风顺.
    const size_t shared = current == "大吃一惊" ? 2 : 0;
    ASSERT_EQ(characters[shared].asString(), "一");

    const auto cells = board->getStarByWord(characters);
    ASSERT_EQ(cells.size(), 4u);
    for (size_t k = 0; k < 4; ++k)
        EXPECT_EQ(cells[k]->getRow(), k == shared ? 0 : 1) << k;
    EXPECT_EQ(board->getLeadTarget(), cells);
    // Takes three hints when 大吃一惊 is current and one otherwise, so the last hint is the shared
    // character.
    for (size_t k = 0; k <= shared; ++k)
        ASSERT_TRUE(board->hintBotomStars());
    EXPECT_EQ(board->getAnswerTiles()[shared]->getRow(), 0);
}

TEST_F(StarMatrixGuideTest, StarByWordTakesEachFreeCellOnce) {
    open(game::GameModeBrainBurning, 6);
    const std::string c00 = cell(0, 0)->getText();
    // A character with no free cell left is skipped without a placeholder, so the result can be
    // shorter than the request. The size of 1 also relies on this character standing nowhere else
    // on the board.
    const auto twice = board->getStarByWord({c00, c00, "不存在"});
    EXPECT_EQ(twice.size(), 1u);
    EXPECT_EQ(twice[0], cell(0, 0));
    touchDown(at(0, 0));  // the cell joins a trace
    // Another cell with the same character may still be returned, so the check is on the cell and
    // not on an empty list.
    for (const Star* s : board->getStarByWord({c00}))
        EXPECT_NE(s, cell(0, 0));
}

TEST_F(StarMatrixGuideTest, PointerWalksUnderTheCurrentIdiom) {
    open(game::GameModeBrainBurning, 6);
    board->showLeadAnimate();
    ASSERT_NE(pointer(), nullptr);
    EXPECT_EQ(pointer()->getParent(), layer);
    EXPECT_EQ(pointer()->getLocalZOrder(), 1);
    EXPECT_EQ(pointer()->getFileName(), "play_lead@2x.png");
    EXPECT_TRUE(pointer()->isVisible());
    EXPECT_TRUE(board->bLeadRunning());

    const auto cells = board->placedIdiomCells().front();
    // The y axis points up, so subtracting 40 puts the pointer below the cell's centre.
    auto under = [](Point p) { return Point(p.x, p.y - 40); };
    EXPECT_EQ(pointer()->getPosition(), under(cells[0]));
    // Each leg between two cells takes one second, which puts the pointer under the last cell
    // after 3 s.
    for (size_t i = 1; i < 4; ++i) {
        step(1.0);
        EXPECT_NEAR(pointer()->getPositionX(), under(cells[i]).x, 0.01f) << i;
        EXPECT_NEAR(pointer()->getPositionY(), under(cells[i]).y, 0.01f) << i;
    }
    // 3.45 s in all, still within the half second the pointer rests under the last cell.
    step(0.45);
    EXPECT_NEAR(pointer()->getPositionX(), under(cells[3]).x, 0.01f);
    stepFrames(3);  // 3.5 s: back at the start, and on again
    EXPECT_NEAR(pointer()->getPositionX(), under(cells[0]).x, 0.01f);
    EXPECT_NEAR(pointer()->getPositionY(), under(cells[0]).y, 0.01f);
    step(0.5);
    EXPECT_NE(pointer()->getPosition(), under(cells[0]));

    // A cell joining a trace stops it.
    touchDown(at(2, 2));
    EXPECT_FALSE(pointer()->isVisible());
    EXPECT_FALSE(board->bLeadRunning());
    // Hiding is not enough: an action left running would keep moving the hidden pointer.
    EXPECT_EQ(pointer()->getNumberOfRunningActions(), 0u);
    touchUp(at(2, 2));
}

TEST_F(StarMatrixGuideTest, WrongTraceStartsTheGuideUnlessTheAnswerRowIsFull) {
    open(game::GameModeBrainBurning, 6);
    wrongTrace();
    ASSERT_NE(pointer(), nullptr);
    EXPECT_TRUE(pointer()->isVisible());

    // The found idiom fills all four slots, so the next wrong trace finds no step for the guide
    // and logs that instead of showing the pointer.
    trace(board->placedIdiomCells().front());
    EXPECT_FALSE(pointer()->isVisible());
    engine::LogCapture log;
    wrongTrace();
    EXPECT_FALSE(pointer()->isVisible());
    EXPECT_TRUE(log.contains("error! can't get steps by step:0"));

    // A hint replaces the full row with a single tile, which lets the guide start again. It starts
    // at the idiom's first cell although that character is already hinted.
    ASSERT_TRUE(board->hintBotomStars());
    wrongTrace();
    EXPECT_TRUE(pointer()->isVisible());
    EXPECT_EQ(pointer()->getPosition(), board->placedIdiomCells().front()[0] - Point(0, 40));
}

// The guide shows on the first three levels a player passes: the count rises with each listed level solved.
TEST_F(StarMatrixGuideTest, GuideStopsAfterThreePassedLevels) {
    for (int level = 0; level < 4; ++level) {
        SCOPED_TRACE(level);
        open(game::GameModeBrainBurning, level);
        EXPECT_EQ(board->getLeadCount(), level < 3 ? level : 3);
        wrongTrace();
        // The pointer can be null here, as on level 3, where the guide no longer starts.
        const bool shown = pointer() && pointer()->isVisible();
        EXPECT_EQ(shown, level < 3);
        solve();
        // The stored count goes on past the limit and is 4 after the last level.
        EXPECT_EQ(data().getLeadGameTimes(), level + 1);
        if (pointer()) {
            EXPECT_FALSE(pointer()->isVisible());
        }
        // Outlasts the one-second hand-over, during which the event dispatcher is off and the next
        // level's touches would not arrive.
        step(1.05);
    }
}

TEST_F(StarMatrixGuideTest, DailyPuzzleNeverShowsTheGuide) {
    open(game::GameModeUltimatePK, 0, false);
    engine::LogCapture log;
    board->showLeadAnimate();
    board->stopLeadAnimate();
    // Exactly two lines: showing and stopping both return early with the same message.
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"每日一玩模式！直接退出!", "每日一玩模式！直接退出!"}));
    std::string row;
    for (int c = 0; c < 4; ++c)
        row += cell(3, c)->getText();
    traceCells({{3, 0}, {3, 1}, {3, 2}, {3, 3}});
    EXPECT_EQ(pointer(), nullptr);
    // The one child is the board. A pointer would be a second one.
    EXPECT_EQ(layer->getChildrenCount(), 1u);
}

TEST_F(StarMatrixGuideTest, DiscardedBoardTakesThePointerWithIt) {
    open(game::GameModeBrainBurning, 6);
    board->showLeadAnimate();
    ASSERT_EQ(layer->getChildrenCount(), 2u);
    // The pointer is a child of the layer, not of the board, so removing the board does not detach
    // it by itself. The count has to drop from 2 to 0, not to 1.
    board->removeFromParent();
    board = nullptr;
    stepFrames(1);
    EXPECT_EQ(layer->getChildrenCount(), 0u);
}

}  // namespace
