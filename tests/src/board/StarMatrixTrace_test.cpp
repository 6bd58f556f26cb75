/*
 * Sends touches to a board and follows a trace from its first cell to the solved level. While the
 * finger moves, cells join or leave the selection, and the title, the sounds and the trail of dots
 * follow. Lifting it decides: an idiom from words() uses up its cells and fills the answer row,
 * anything else puts the cells back. Solving a listed level switches the event dispatcher off for
 * a second before the layer is told, while the daily puzzle asks for its prize at once. The tests
 * read the outcome from the board and from what the layer and the audio engine recorded.
 */
#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "engine/scene/Sprite.h"
#include "tests/src/board/BoardFixture.h"

namespace {

using engine::Point;
using game::Star;
using game::StarMatrix;

class StarMatrixTraceTest : public BoardTest {
protected:
    // Keeps the order of the calls and drops other audio operations, so tests can compare the
    // whole list.
    std::vector<std::string> effects() const {
        std::vector<std::string> files;
        for (const engine::AudioCall& call : audio->calls())
            if (call.operation == "playEffect") files.push_back(call.file);
        return files;
    }
    // The dispatcher belongs to the director and outlives the board, so a board that switches it
    // off has to switch it on again.
    bool dispatcherOn() { return director().getEventDispatcher()->isEnabled(); }
    // The level record of the catalogue in memory with this id.
    engine::VariantMap catalogueLevel(const std::string& id) {
        for (const engine::Variant& mode : data().getModeList())
            for (const engine::Variant& level : mode.asMap().get("levels").asVector())
                if (level.asMap().get("id").asString() == id) return level.asMap();
        // An unknown id gives an empty map, not an error.
        return {};
    }
};

TEST_F(StarMatrixTraceTest, SteppingBackOntoThePreviousCellShortensTheTrace) {
    open(game::GameModeBrainBurning, 2);
    const std::string a = cell(0, 0)->getText(), b = cell(0, 1)->getText(), c = cell(0, 2)->getText();
    touchDown(at(0, 0));
    touchMove(at(0, 1));
    touchMove(at(0, 2));
    EXPECT_EQ(selectedText(), a + b + c);
    EXPECT_EQ(cell(0, 2)->getScale(), 0);
    EXPECT_EQ(layer->titles.back(), a + b + c);

    // Drops the sounds of the three joined cells, leaving the one for stepping back.
    audio->clearCalls();
    engine::LogCapture log;
    touchMove(at(0, 1));
    EXPECT_EQ(selectedText(), a + b);
    // Leaving the trace undoes both marks of joining, the scale of 0 and the selected flag.
    EXPECT_EQ(cell(0, 2)->getScale(), 1);
    EXPECT_FALSE(cell(0, 2)->isSelected());
    EXPECT_TRUE(cell(0, 1)->isSelected());
    EXPECT_EQ(layer->titles.back(), a + b);
    EXPECT_EQ(effects(), std::vector<std::string>{"Back.wav"});
    EXPECT_TRUE(log.contains("setBlock pop last star!"));

    // Back onto the first cell while on the third: the first is not the previous cell.
    touchMove(at(0, 2));
    EXPECT_EQ(selectedText(), a + b + c);
    touchMove(at(0, 0));
    EXPECT_EQ(selectedText(), a + b + c);
    EXPECT_EQ(cell(0, 2)->getScale(), 0);
}

TEST_F(StarMatrixTraceTest, OnlyTheEightNeighboursOfTheLastCellCanFollowIt) {
    struct Case {
        int row, column;
        bool joins;
    };
    // All positions are relative to a trace that starts at (0, 0).
    const Case cases[] = {
        {0, 1, true},  {1, 1, true},  {1, 0, true},   // right, diagonal, down
        {0, 2, false}, {2, 0, false}, {2, 2, false},  // two away
        {1, 2, false}, {2, 1, false},                 // knight's moves
    };
    open(game::GameModeBrainBurning, 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.row << "," << c.column);
        // Each case traces anew. One or two cells cannot spell an idiom, so lifting the finger
        // frees them for the next case.
        touchDown(at(0, 0));
        touchMove(at(c.row, c.column));
        EXPECT_EQ(board->getSelectedList().size(), c.joins ? 2u : 1u);
        EXPECT_EQ(cell(c.row, c.column)->isSelected(), c.joins);
        touchUp(at(c.row, c.column));
        EXPECT_TRUE(board->getSelectedList().empty());
    }
    // Diagonal steps the other way: up-right from the second row, up-left from the middle.
    touchDown(at(1, 0));
    touchMove(at(0, 1));
    touchMove(at(1, 2));
    touchMove(at(0, 3));
    EXPECT_EQ(board->getSelectedList().size(), 4u);
    touchUp(at(0, 3));
}

TEST_F(StarMatrixTraceTest, JitterOfLessThanFourUnitsChangesNothing) {
    open(game::GameModeBrainBurning, 2);
    const Point a = at(0, 0);
    touchDown(a);
    // In the gap between the first two cells: a dot, no cell.
    touchMove(Point(182, a.y));
    // One dot comes from the touch down and one from the gap. The first cell's circle ends at
    // 102.5 + 62.5 = 165 and the second begins at 247.5 - 62.5 = 185, so 182 hits neither.
    ASSERT_EQ(board->getDots().size(), 2u);
    ASSERT_EQ(board->getSelectedList().size(), 1u);

    engine::LogCapture log;
    touchMove(Point(185.5f, a.y));  // 3.5 units on, already inside the second cell's circle
    EXPECT_EQ(board->getDots().size(), 2u);
    EXPECT_EQ(board->getSelectedList().size(), 1u);
    // Comparing the full list shows that the ignored move logged nothing else.
    EXPECT_EQ(log.lines(), std::vector<std::string>{"distance:3.500000 距离太小舍弃!"});

    // The distance is taken from the last dot at 182, not from the ignored touch at 185.5, which
    // is just 1 unit away. Measured from that touch, a slow finger could move on and on without
    // adding anything.
    touchMove(Point(186.5f, a.y));  // 4.5 units from the last dot
    EXPECT_EQ(board->getDots().size(), 3u);
    EXPECT_EQ(board->getSelectedList().size(), 2u);
}

TEST_F(StarMatrixTraceTest, WrongTracePutsTheCellsBack) {
    open(game::GameModeBrainBurning, 2);
    std::string row;
    for (int c = 0; c < 4; ++c)
        row += cell(3, c)->getText();
    // Precondition: if the row spelled an idiom of the level, the trace would be accepted.
    for (const engine::Variant& w : board->getModel().words())
        ASSERT_NE(w.asString(), row);
    // A copy, so that the list can be compared after the trace.
    const auto words = board->getModel().words();

    traceCells({{3, 0}, {3, 1}, {3, 2}, {3, 3}});
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(cell(3, c)->getScale(), 1);
        EXPECT_FALSE(cell(3, c)->isSelected());
    }
    EXPECT_TRUE(board->getSelectedList().empty());
    EXPECT_EQ(board->getModel().words(), words);
    EXPECT_TRUE(board->getAnswerTiles().empty());
    EXPECT_EQ(layer->titles.back(), "");
    EXPECT_EQ(board->getLeftUnSelectedStars().size(), 16u);
}

TEST_F(StarMatrixTraceTest, IdiomTracedBackwardsDoesNotMatch) {
    open(game::GameModeBrainBurning, 2);
    auto cells = board->placedIdiomCells().front();
    // The reversed cells are still neighbours and all join the trace, so it is the order of the
    // characters that gets it refused.
    std::reverse(cells.begin(), cells.end());
    trace(cells);
    EXPECT_EQ(board->getModel().words().size(), 4u);
    EXPECT_EQ(board->getLeftUnSelectedStars().size(), 16u);
}

TEST_F(StarMatrixTraceTest, FoundIdiomUsesItsCellsAndFliesIntoTheSlots) {
    open(game::GameModeBrainBurning, 2);
    // Idiom and cells are read before the trace, which removes both from the front of their lists.
    const std::string idiom = board->getModel().placedIdioms()[0].asString();
    const auto cells = board->placedIdiomCells().front();
    audio->clearCalls();
    trace(cells);

    // One sound for each cell that joins, then one for the match.
    EXPECT_EQ(effects(), (std::vector<std::string>{"bublle.mp3", "bublle.mp3", "bublle.mp3", "bublle.mp3",
                                                   "Match5.wav"}));
    EXPECT_EQ(board->getModel().words().size(), 3u);
    EXPECT_EQ(board->getModel().placedIdioms().size(), 3u);
    EXPECT_NE(board->getModel().placedIdioms()[0].asString(), idiom);
    EXPECT_TRUE(board->getSelectedList().empty());
    // Used cells stay on the board and can still be looked up by position. Scale 0 and the
    // selected flag mark them as spent.
    for (const Point& p : cells) {
        const Star* used = board->getStarByTouch(p);
        EXPECT_TRUE(used->isSelected());
        EXPECT_EQ(used->getScale(), 0);
    }
    EXPECT_EQ(board->getLeftUnSelectedStars().size(), 12u);
    EXPECT_EQ(layer->titles.back(), "");
    // Three idioms are left, so the clock has to go on.
    EXPECT_EQ(layer->timerStops, 0);

    ASSERT_EQ(board->getAnswerTiles().size(), 4u);
    // The tiles exist as soon as the idiom is found, but they need this time to fly to the slots
    // and shrink.
    step(0.35);
    std::string shown;
    for (size_t i = 0; i < 4; ++i) {
        const Star* tile = board->getAnswerTiles()[i];
        shown += tile->getText();
        EXPECT_EQ(tile->getPosition(), board->getBottomStars()[i]->getPosition());
        // The tile size of this mode is 125 and the slot size 78, which gives a scale of 0.624.
        EXPECT_FLOAT_EQ(tile->getScale(), 78.0f / 125.0f);
        EXPECT_EQ(tile->getBackground()->getFileName(), "game_circle_5.png");
        EXPECT_EQ(tile->getParent(), board);
    }
    EXPECT_EQ(shown, idiom);

    // The next idiom found replaces the tiles.
    const std::string next = board->getModel().placedIdioms()[0].asString();
    trace(board->placedIdiomCells().front());
    step(0.35);
    shown.clear();
    for (const Star* tile : board->getAnswerTiles())
        shown += tile->getText();
    EXPECT_EQ(shown, next);
}

TEST_F(StarMatrixTraceTest, TitleFollowsTheTrace) {
    open(game::GameModeBrainBurning, 2);
    layer->titles.clear();
    const std::string a = cell(2, 2)->getText(), b = cell(2, 3)->getText();
    touchDown(at(2, 2));
    touchMove(at(2, 3));
    // A cancelled touch ends the trace like a wrong one: the cells come back and the title is
    // emptied.
    director().injectTouch(engine::TouchPhase::Cancelled, 0, at(2, 3));
    // The full list shows that the title is set once for each cell that joins and once at the end.
    EXPECT_EQ(layer->titles, (std::vector<std::string>{a, a + b, ""}));
    EXPECT_EQ(cell(2, 3)->getScale(), 1);
    EXPECT_FALSE(cell(2, 2)->isSelected());
}

TEST_F(StarMatrixTraceTest, AFifthCellAndTouchesOffTheGridChangeNothing) {
    open(game::GameModeBrainBurning, 2);
    engine::LogCapture log;
    touchDown(Point(10, 10));
    EXPECT_TRUE(board->getSelectedList().empty());
    // The touch began off the grid, yet the trace starts as soon as the finger reaches a cell.
    touchMove(at(0, 0));
    touchMove(at(0, 1));
    touchMove(at(0, 2));
    touchMove(at(0, 3));
    // This cell is a neighbour of (0, 3), so nothing but the limit of four cells keeps it out.
    touchMove(at(1, 3));
    EXPECT_EQ(board->getSelectedList().size(), 4u);
    EXPECT_FALSE(cell(1, 3)->isSelected());
    EXPECT_TRUE(log.contains("random stars all used!"));
    touchUp(at(1, 3));
}

TEST_F(StarMatrixTraceTest, TraceHeldWhenTheClockRunsOutIsRefused) {
    open(game::GameModeBrainBurning, 2);
    const auto cells = board->placedIdiomCells().front();
    touchDown(cells[0]);
    for (size_t i = 1; i < cells.size(); ++i)
        touchMove(cells[i]);
    // Set after all four cells have joined, so the refusal has to happen when the finger is
    // lifted.
    layer->timeOut = true;
    engine::LogCapture log;
    touchUp(cells.back());
    EXPECT_EQ(board->getModel().words().size(), 4u);
    EXPECT_EQ(board->getModel().placedIdioms().size(), 4u);
    EXPECT_EQ(board->getLeftUnSelectedStars().size(), 16u);
    EXPECT_TRUE(board->getAnswerTiles().empty());
    // No such line may appear, which shows that the word list was not touched at all.
    EXPECT_EQ(log.countPrefix("remove before words.size"), 0u);
    EXPECT_EQ(layer->titles.back(), "");
}

TEST_F(StarMatrixTraceTest, TrailDotsTakeTheLastCellsColourAndFadeAway) {
    open(game::GameModeBrainBurning, 2);
    touchDown(at(1, 1));
    // 10 units is past the limit for jitter, so this adds a dot although the finger is still on
    // the first cell.
    touchMove(at(1, 1) + Point(10, 0));
    touchMove(at(1, 2));
    ASSERT_EQ(board->getDots().size(), 3u);
    const auto& palette = board->getPalette();
    // Holds a reference of its own, because the board lets go of the dot below and the test still
    // looks at it afterwards.
    engine::RefPtr<game::Dot> first = board->getDots()[0];
    EXPECT_EQ(first->getParent(), board);
    EXPECT_EQ(first->getLocalZOrder(), 1);
    EXPECT_EQ(first->getPosition(), at(1, 1));
    EXPECT_EQ(first->getDotCount(), 1u);
    EXPECT_NE(std::find(palette.begin(), palette.end(), board->getRandomColorForDot()), palette.end());
    step(0.5);
    EXPECT_TRUE(first->isVisible());
    EXPECT_LT(first->getScale(), 1);
    // 1.05 s in all. The dot shrinks while it is visible and is gone after about a second.
    step(0.55);
    EXPECT_FALSE(first->isVisible());
    touchUp(at(1, 2));

    // Lifting the finger leaves the old dots in the list. The next touch down detaches them and
    // starts a new trail with one dot.
    touchDown(at(3, 3));
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(board->getDots().size(), 1u);
    touchUp(at(3, 3));
}

TEST_F(StarMatrixTraceTest, TwoEqualIdiomsAreFoundOneAfterTheOther) {
    layer->mode = game::GameModeArcade;
    const engine::VariantMap mode = data().getModeMap(1);
    // The same text twice: each find has to remove one entry from the words, 2 to 1 to 0. Removing
    // by text alone would drop both at the first find.
    openWith(mode, {{"id", "300"}, {"words", "一帆风顺,一帆风顺"}, {"bFinished", "0"}});
    ASSERT_EQ(board->getModel().placedIdioms().size(), 2u);
    trace(board->placedIdiomCells().front());
    EXPECT_EQ(board->getModel().words().size(), 1u);
    trace(board->placedIdiomCells().front());
    EXPECT_EQ(board->getModel().words().size(), 0u);
    EXPECT_EQ(layer->timerStops, 1);
}

// An idiom of the words list that was never placed counts when it lies on free neighbouring cells; the placed
// idioms that needed those cells can then not be found.
TEST_F(StarMatrixTraceTest, UnplacedIdiomOnFreeNeighbouringCellsIsAccepted) {
    open(game::GameModeBrainBurning, 2);
    // Goes round the square, so each cell is a neighbour of the one before.
    const std::vector<std::pair<int, int>> square = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    std::string extra;
    for (auto [r, c] : square)
        extra += cell(r, c)->getText();
    for (const engine::Variant& w : board->getModel().words())
        ASSERT_NE(w.asString(), extra);
    // Works on a copy of the level. Setting it extends the words to five, while the four placed
    // idioms keep their cells.
    engine::VariantMap level = layer->levelMap;
    level.set("words", level.get("words").asString() + "," + extra);
    board->setLevelMap(level);
    ASSERT_EQ(board->getModel().words().size(), 5u);

    traceCells(square);
    EXPECT_EQ(board->getModel().words().size(), 4u);
    EXPECT_EQ(board->getModel().placedIdioms().size(), 4u);
    for (auto [r, c] : square)
        EXPECT_TRUE(cell(r, c)->isSelected());

    // Counts the placed idioms whose trace leaves the words unchanged because one of their cells
    // is already used up.
    size_t refused = 0;
    for (const auto& idiom : board->placedIdiomCells()) {
        const size_t words = board->getModel().words().size();
        trace(idiom);
        if (board->getModel().words().size() == words) ++refused;
    }
    EXPECT_GT(refused, 0u);
    EXPECT_FALSE(board->getLeftUnSelectedStars().empty());
    // Cells and words are left over, so the level does not count as solved.
    EXPECT_EQ(layer->timerStops, 0);
}

TEST_F(StarMatrixTraceTest, SolvedListedLevelIsReportedAndHandedOverAfterOneSecond) {
    open(game::GameModeBrainBurning, 4);
    engine::LogCapture log;
    solve();

    EXPECT_TRUE(log.contains("goto game finished!"));
    EXPECT_EQ(layer->timerStops, 1);
    EXPECT_EQ(layer->solves, 1);

    EXPECT_FALSE(dispatcherOn());
    const size_t dots = board->getDots().size();
    touchDown(at(0, 0));  // not delivered while the dispatcher is off: the trail is not cleared
    EXPECT_EQ(board->getDots().size(), dots);
    touchUp(at(0, 0));
    // Ends just short of the second. The step below crosses it, and that is when the layer is told
    // and touches work again.
    step(0.95);
    EXPECT_TRUE(layer->finished.empty());
    EXPECT_FALSE(dispatcherOn());
    step(0.1);
    EXPECT_EQ(layer->finished, std::vector<bool>{false});
    EXPECT_TRUE(dispatcherOn());
}

// What the delegate answers about the level's earlier pass reaches gotoGameFinished.
TEST_F(StarMatrixTraceTest, TheDelegatesAnswerAboutAnEarlierPassIsHandedBack) {
    // Set before the level is solved, since the board asks then and passes the answer on after the
    // delay.
    layer->passedBefore = true;
    open(game::GameModeChallenge, 2);
    solve();
    step(1.05);
    EXPECT_EQ(layer->solves, 1);
    EXPECT_EQ(layer->finished, std::vector<bool>{true});
}

TEST_F(StarMatrixTraceTest, DailyPuzzleAsksForThePrizeAtOnce) {
    open(game::GameModeUltimatePK, 0, false);
    // A known score, to show that solving the daily puzzle leaves it alone.
    data().setCurScore(10);
    solve();
    EXPECT_EQ(layer->prizes, 1);
    EXPECT_EQ(layer->timerStops, 1);
    EXPECT_EQ(layer->solves, 0);
    EXPECT_TRUE(dispatcherOn());
    // The daily puzzle does not count towards the levels after which the guide stops.
    EXPECT_EQ(data().getLeadGameTimes(), 0);
    EXPECT_EQ(data().curScore, 10);
    // Waits well past one second to show that no delayed hand-over follows.
    step(1.5);
    EXPECT_TRUE(layer->finished.empty());
    EXPECT_EQ(catalogueLevel("0").get("bFinished").asString(), "0");
}

TEST_F(StarMatrixTraceTest, BoardDiscardedDuringTheHandOverSwitchesTheDispatcherBackOn) {
    open(game::GameModeChallenge, 1);
    solve();
    // Makes sure that the board is removed in the middle of the hand-over.
    ASSERT_FALSE(dispatcherOn());
    board->removeFromParent();
    board = nullptr;
    stepFrames(1);
    // With its board gone the delayed step no longer comes, so the removal itself has to restore
    // touches. The layer is not told of a finished game.
    EXPECT_TRUE(dispatcherOn());
    EXPECT_TRUE(layer->finished.empty());
}

}  // namespace
