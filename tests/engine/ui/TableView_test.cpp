/*
 * Scrolls, taps, reloads and draws tables of equal cells and checks which cells show, where they
 * sit and how many stay alive. One Rows object is both source and delegate: it reuses a cell the
 * table offers or makes a CountingCell, tags it with its index and logs the delegate calls. In a
 * vertical table the content offset is the container's lower edge relative to the view, so the
 * first row is at the top when offset plus container height equals the view's 900, and the end is
 * reached at offset 0. Dropped cells may live until the end of a frame, so tests step one before
 * counting.
 */
#include "engine/ui/TableView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Renderer.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/scene/LayerColor.h"
#include "tests/support/EngineFixture.h"

namespace engine {
namespace {

// Counts the cells alive, to see how many the table keeps.
class CountingCell : public TableViewCell {
public:
    // Cells existing now; the constructor adds and the destructor subtracts.
    static int alive;
    // Cells created since the test began. It never falls, so it tells reuse apart from cells that
    // were freed and made again.
    static int made;
    // The way to get a cell, since the constructor is private. The new cell is autoreleased and
    // lives on only if the table retains it.
    static CountingCell* create() {
        auto* cell = new CountingCell();
        cell->init();
        cell->autorelease();
        return cell;
    }
    ~CountingCell() override { --alive; }

private:
    CountingCell() {
        ++alive;
        ++made;
    }
};
int CountingCell::alive = 0;
int CountingCell::made = 0;

// Rows of one size; each cell's tag is the index it shows. Records the delegate's calls.
class Rows : public TableViewDataSource, public TableViewDelegate {
public:
    // Changing this has no effect on a table until it is reloaded.
    ssize_t count = 1000;
    Size cellSize{520, 120};
    std::vector<std::string> calls;
    int counted = 0;  // times the table asked for the number of cells

    ssize_t numberOfCellsInTableView(TableView*) override {
        ++counted;
        return count;
    }
    Size tableCellSizeForIndex(TableView*, ssize_t) override { return cellSize; }
    TableViewCell* tableCellAtIndex(TableView* table, ssize_t index) override {
        TableViewCell* cell = table->dequeueCell();
        if (!cell) cell = CountingCell::create();
        // A reused cell still has the tag of the row it showed before, so it is set in both cases.
        cell->setTag(static_cast<int>(index));
        return cell;
    }
    void tableCellTouched(TableView*, TableViewCell* cell) override { record("touched", cell); }
    void tableCellHighlight(TableView*, TableViewCell* cell) override { record("highlight", cell); }
    void tableCellUnhighlight(TableView*, TableViewCell* cell) override { record("unhighlight", cell); }

private:
    void record(const std::string& what, TableViewCell* cell) {
        // The index is read at the time of the call, so the log shows what the table had assigned
        // just then.
        calls.push_back(what + " " + std::to_string(cell->getIdx()));
    }
};

// Records the clip rectangles a draw pushes.
class ClipRecorder : public Renderer {
public:
    std::vector<Rect> clips;
    // Clips pushed and not yet popped; 0 after a draw means that the two were balanced.
    int depth = 0;
    int maxDepth = 0;
    void drawTexture(Texture&, const Rect&, const Rect&, const AffineTransform&, ColorF, BlendMode, bool,
                     bool) override {}
    // Shapes are ignored, as only the clipping matters here.
    void fillRect(const Rect&, const AffineTransform&, ColorF) override {}
    void fillDisc(Point, float, const AffineTransform&, ColorF) override {}
    void pushClip(const Rect& rect) override {
        clips.push_back(rect);
        maxDepth = std::max(maxDepth, ++depth);
    }
    void popClip() override { --depth; }
};

class TableViewTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Statics outlast a test, so they are cleared for each one.
        CountingCell::alive = 0;
        CountingCell::made = 0;
        scene_ = scene();
    }
    void TearDown() override {
        // The base goes first because it takes down the scene and the table with its cells. Only
        // then does a count other than 0 mean a leaked cell.
        EngineFixture::TearDown();
        EXPECT_EQ(CountingCell::alive, 0);
    }

    void frame() { stepFrames(1); }

    // A 520 × 900 view with its lower-left corner at (60, 100): 7.5 rows of 120 show at once.
    TableView* table(TableView::Direction direction = TableView::Direction::Vertical,
                     Size view = {520, 900}) {
        // The table is given pointers to rows_, a fixture member, which therefore outlives it.
        // Direction, delegate and position are set before the reload, which is the first to ask
        // for cells.
        TableView* t = TableView::create(&rows_, view);
        t->setDirection(direction);
        t->setDelegate(&rows_);
        t->setPosition(60, 100);
        scene_->addChild(t);
        t->reloadData();
        return t;
    }

    // Tags of the shown cells, and a check that each sits where its index belongs.
    static std::vector<int> shownRows(TableView* t) {
        std::vector<int> tags;
        const float height = t->getContainerSize().height;
        for (TableViewCell* cell : t->visibleCells()) {
            EXPECT_EQ(cell->getTag(), cell->getIdx());
            // Only this layout counts rows down from the container's top. The formula assumes the
            // default 120 height: of 120 000 units, row 0 has its lower edge at 119 880.
            if (t->getDirection() == TableView::Direction::Vertical &&
                t->getVerticalFillOrder() == TableView::VerticalFillOrder::TopDown) {
                EXPECT_FLOAT_EQ(cell->getPositionY(),
                                height - 120.0f * static_cast<float>(cell->getIdx() + 1));
            }
            tags.push_back(cell->getTag());
        }
        return tags;
    }

    Scene* scene_ = nullptr;
    Rows rows_;
};

TEST_F(TableViewTest, KeepsAtMostTheVisibleRowsPlusTwoWhileDraggedFromEndToEnd) {
    TableView* t = table();
    frame();
    EXPECT_EQ(shownRows(t), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    // The first row's top edge is the view's top edge.
    EXPECT_FLOAT_EQ(t->getContentOffset().y + t->getContainerSize().height, 900);

    // Drag up 600 units at a time, one move per frame, until the last row shows; then back down.
    const int maxVisible = static_cast<int>(std::ceil(900.0 / 120)) + 1;
    // The finger starts 200 units inside the view's bottom (or top) edge and moves dy in 30 frames.
    auto dragBy = [&](float dy) {
        // The view covers y 100 to 1000, so a drag of 600 runs from 300 to 900 or from 800 to 200
        // and never leaves it.
        const float start = dy > 0 ? 300 : 800;
        touchDown({320, start});
        for (int step = 1; step <= 30; ++step) {
            // Computed from the start each time, so 30 steps of 20 units end exactly on dy without
            // adding up rounding errors.
            touchMove({320, start + dy * static_cast<float>(step) / 30});
            frame();
            const int visible = static_cast<int>(t->visibleCells().size());
            // At most ceil(7.5) + 1 = 9 rows, as one may be cut at each edge. A failed ASSERT
            // leaves only this lambda, not the test.
            ASSERT_LE(visible, maxVisible);
            // Two spare cells are allowed besides those shown.
            ASSERT_LE(CountingCell::alive, visible + 2);
        }
        touchUp({320, start + dy});
    };
    int drags = 0;
    // The limit ends the loop if the last row never appears.
    while (t->cellAtIndex(999) == nullptr && drags < 300) {
        dragBy(600);
        ++drags;
    }
    // After 198 drags 300 units remain, more than the last row's 120, so one more drag is needed,
    // and it stops at the end.
    EXPECT_EQ(drags, 199);  // 120 000 − 900 units at 600 per drag
    EXPECT_EQ(t->getContentOffset().y, 0);
    const std::vector<int> atEnd = shownRows(t);
    ASSERT_FALSE(atEnd.empty());
    EXPECT_EQ(atEnd.back(), 999);
    // The last 900 units hold seven and a half rows, so row 992 is cut by the top edge.
    EXPECT_EQ(atEnd.front(), 992);

    // Past the end the content stays put.
    dragBy(300);
    EXPECT_EQ(t->getContentOffset().y, 0);

    // The count goes on from 199, which leaves about 400 drags for the way back.
    while (t->cellAtIndex(0) == nullptr && drags < 600) {
        dragBy(-600);
        ++drags;
    }
    EXPECT_EQ(shownRows(t).front(), 0);
    EXPECT_FLOAT_EQ(t->getContentOffset().y + t->getContainerSize().height, 900);
    // Reuse: a thousand rows came and went through a handful of cells.
    EXPECT_LE(CountingCell::made, maxVisible + 2);
}

TEST_F(TableViewTest, TapHighlightsThenTouchesWhileADragOnlyUnhighlights) {
    TableView* t = table();
    frame();
    // Row 1 spans y 100 + 900 − 240 .. + 120 in the scene.
    touchDown({300, 800});
    EXPECT_EQ(rows_.calls, std::vector<std::string>{"highlight 1"});
    touchMove({305, 805});  // within the threshold
    touchUp({305, 805});
    // The highlight is taken off before the touch is reported, and the small move has not scrolled
    // anything.
    EXPECT_EQ(rows_.calls, (std::vector<std::string>{"highlight 1", "unhighlight 1", "touched 1"}));
    EXPECT_EQ(t->getContentOffset().y + t->getContainerSize().height, 900);

    rows_.calls.clear();
    touchDown({300, 800});
    // 50 units are beyond the threshold, so this becomes a drag: the row is not touched, and the
    // content moves by the full 50, from 900 to 950.
    touchMove({300, 850});
    touchUp({300, 850});
    EXPECT_EQ(rows_.calls, (std::vector<std::string>{"highlight 1", "unhighlight 1"}));
    EXPECT_FLOAT_EQ(t->getContentOffset().y + t->getContainerSize().height, 950);

    // Outside the view nothing is claimed.
    rows_.calls.clear();
    // The view ends at y = 1000.
    touchDown({300, 1050});
    touchUp({300, 1050});
    EXPECT_TRUE(rows_.calls.empty());
}

TEST_F(TableViewTest, AsksItsSourceNothingBeforeTheFirstReload) {
    // Built by hand because table() would reload. It stays at the origin, so the touches below do
    // fall inside its view.
    TableView* t = TableView::create(&rows_, {520, 900});
    t->setDelegate(&rows_);
    scene_->addChild(t);
    touchDown({300, 800});
    touchMove({300, 500});
    touchUp({300, 500});
    frame();
    EXPECT_EQ(rows_.counted, 0);
    EXPECT_TRUE(t->visibleCells().empty());
    t->reloadData();
    // One question per reload, however many cells are filled.
    EXPECT_EQ(rows_.counted, 1);
    EXPECT_EQ(t->visibleCells().size(), 8u);
}

TEST_F(TableViewTest, SwallowsTouchesInsideItsView) {
    int heardBelow = 0;
    LayerColor* below = LayerColor::create(Color8(0, 0, 0, 255));
    // Placed under the table, which is added at the default order.
    scene_->addChild(below, -1);
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](Touch*, Event*) { return ++heardBelow > 0; };
    director().getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, below);
    table();
    touchDown({300, 800});
    touchUp({300, 800});
    EXPECT_EQ(heardBelow, 0);
    // 30 is left of the view's edge at 60, so the table lets this touch go through to the layer.
    touchDown({30, 800});
    touchUp({30, 800});
    EXPECT_EQ(heardBelow, 1);
}

TEST_F(TableViewTest, ShortContentSitsAtTheStartOfEachDirection) {
    // Set before table(), which reloads with it. Three rows fill 360 of the 900 units.
    rows_.count = 3;
    TableView* t = table();
    EXPECT_EQ(shownRows(t), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(t->cellAtIndex(0)->convertToWorldSpace({}), Point(60, 100 + 900 - 120));
    // Short content does not scroll.
    touchDown({300, 800});
    touchMove({300, 500});
    touchUp({300, 500});
    EXPECT_EQ(t->cellAtIndex(0)->convertToWorldSpace({}), Point(60, 100 + 900 - 120));

    // Takes effect without a reload. Row 0 drops to the view's lower edge, and row 2 stands 2 ×
    // 120 above it.
    t->setVerticalFillOrder(TableView::VerticalFillOrder::BottomUp);
    EXPECT_EQ(t->cellAtIndex(0)->convertToWorldSpace({}), Point(60, 100));
    EXPECT_EQ(t->cellAtIndex(2)->convertToWorldSpace({}), Point(60, 340));
}

TEST_F(TableViewTest, HorizontalTablesRunLeftToRightAndScrollSideways) {
    rows_.count = 20;
    rows_.cellSize = {120, 100};
    TableView* t = table(TableView::Direction::Horizontal, {600, 130});
    // 600 / 120 is exactly five cells; the sixth only touches the edge and is not shown.
    EXPECT_EQ(shownRows(t), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(t->cellAtIndex(1)->convertToWorldSpace({}), Point(180, 100));
    // 20 × 120 wide, and as high as the view, not as the cells.
    EXPECT_EQ(t->getContainerSize(), Size(2400, 130));

    // Vertical movement does not scroll it.
    touchDown({300, 150});
    touchMove({300, 50});
    touchUp({300, 50});
    EXPECT_EQ(t->getContentOffset(), Point());

    touchDown({500, 150});
    touchMove({200, 150});
    touchUp({200, 150});
    EXPECT_EQ(t->getContentOffset(), Point(-300, 0));
    // The view now covers 300 to 900 of the content, which cuts cell 2 at the left and cell 7 at
    // the right.
    EXPECT_EQ(shownRows(t), (std::vector<int>{2, 3, 4, 5, 6, 7}));
}

TEST_F(TableViewTest, ReloadKeepsThePositionAndShowsTheNewData) {
    TableView* t = table();
    t->setContentOffset({0, t->getContentOffset().y + 1200});  // ten rows down
    EXPECT_EQ(shownRows(t).front(), 10);
    rows_.count = 500;
    t->reloadData();
    EXPECT_EQ(t->getContainerSize().height, 60000);
    // The distance from the top is kept, not the offset itself, which goes from −117 900 to −57
    // 900 as the container shrinks.
    EXPECT_EQ(shownRows(t).front(), 10);

    rows_.count = 12;  // only 12 × 120 − 900 units left to scroll
    t->reloadData();
    // Twelve rows leave 1440 − 900 = 540 units to scroll, so the old 1200 are cut to that, and 540
    // / 120 = 4.5 puts row 4 first.
    EXPECT_EQ(shownRows(t), (std::vector<int>{4, 5, 6, 7, 8, 9, 10, 11}));
    frame();
    EXPECT_LE(CountingCell::alive, 8 + 2);

    // Fewer rows free cells beyond the spare ones.
    rows_.count = 3;
    t->reloadData();
    // Cells let go by the reload are gone after this frame, so the exact count below holds.
    frame();
    EXPECT_EQ(shownRows(t), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(CountingCell::alive, 3 + 2);

    rows_.count = 0;
    t->reloadData();
    EXPECT_TRUE(t->visibleCells().empty());
}

TEST_F(TableViewTest, ScrollsWithoutAskingAClearedSource) {
    TableView* t = table();
    t->setDataSource(nullptr);
    t->setContentOffset({0, t->getContentOffset().y + 1200});  // rows 10 to 17 come into view
    // The old rows have left the view, and with no source nothing replaces them.
    EXPECT_TRUE(t->visibleCells().empty());
    t->setDataSource(&rows_);
    t->reloadData();
    // The scroll made without a source still counts once there is one again.
    EXPECT_EQ(shownRows(t).front(), 10);
}

TEST_F(TableViewTest, DrawingIsClippedToTheView) {
    TableView* t = table();
    t->setScale(0.5f);  // around its centre: the view shows at (60 + 130, 100 + 225), 260 × 450
    ClipRecorder recorder;
    director().setRenderer(&recorder);
    frame();
    // The recorder is a local object, so the director must let go of it before the test returns.
    director().setRenderer(nullptr);
    // One clip serves the whole table, not one per cell.
    ASSERT_EQ(recorder.clips.size(), 1u);
    // The rectangle is in scene coordinates with the table's scale already applied.
    EXPECT_EQ(recorder.clips[0], Rect(190, 325, 260, 450));
    EXPECT_EQ(recorder.depth, 0);
}

TEST_F(TableViewTest, ADyingTableLeavesOtherListenersAlone) {
    RefPtr<TableView> t = table();
    frame();  // only the dispatcher holds the table's listener now
    EventDispatcher& dispatcher = *director().getEventDispatcher();
    // The table outlives its listener from here on, so its destructor must not take another
    // listener for its own.
    dispatcher.removeAllEventListeners();
    auto* other = EventListenerTouchOneByOne::create();
    other->onTouchBegan = [](Touch*, Event*) { return false; };
    dispatcher.addEventListenerWithFixedPriority(other, 1);
    // Ends the scene's hold, so that the reset below destroys the table.
    t->removeFromParent();
    t.reset();
    EXPECT_TRUE(other->isRegistered());
}

}  // namespace
}  // namespace engine
