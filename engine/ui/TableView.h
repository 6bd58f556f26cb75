#pragma once

#include <sys/types.h>

#include <deque>
#include <map>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "engine/ui/TableViewCell.h"
#include "engine/ui/TableViewDataSource.h"
#include "engine/ui/TableViewDelegate.h"

namespace engine {

class Touch;

// A scrolling list of cells in a rectangle of `viewSize` (its content size). Placed by its lower-left corner.
//
// Only the cells that intersect the view exist as children; a cell that scrolls out is queued, and the data
// source takes queued cells back with dequeueCell() instead of building new ones. At most kSpareCells queued
// cells are kept, so a table holds the visible cells plus at most that many more, however long it is.
//
// Vertical tables fill from the top (cell 0 at the top) or from the bottom; horizontal tables run left to
// right. Content shorter than the view sits at the start (top or left).
//
// Touches: a swallowing listener with the table's scene-graph priority claims touches that begin inside the
// view. The cell under the finger is highlighted; once the finger has moved more than kDragThreshold the
// highlight goes and the content follows the finger along the scrolling direction, stopping at the ends. A
// touch that ends on its highlighted cell reports it as touched. Drawing is clipped to the view.
class TableView : public Node {
public:
    // Public for createAutoreleased; made through `create`, never on the stack.
    TableView() = default;
    enum class Direction { Horizontal, Vertical };
    enum class VerticalFillOrder { TopDown, BottomUp };

    static constexpr size_t kSpareCells = 2;
    // Design units a finger must move before a touch scrolls instead of pressing a cell.
    static constexpr float kDragThreshold = 10;

    // The source is not retained; it must outlive the table or be cleared first. Call reloadData once the
    // source is ready.
    static TableView* create(TableViewDataSource* dataSource, Size viewSize);
    bool initWithViewSize(TableViewDataSource* dataSource, Size viewSize);

    void setDataSource(TableViewDataSource* dataSource) { dataSource_ = dataSource; }
    TableViewDataSource* getDataSource() const { return dataSource_; }
    // Not retained, like the source.
    void setDelegate(TableViewDelegate* delegate) { delegate_ = delegate; }
    TableViewDelegate* getDelegate() const { return delegate_; }

    void setDirection(Direction direction);
    Direction getDirection() const { return direction_; }
    void setVerticalFillOrder(VerticalFillOrder order);
    VerticalFillOrder getVerticalFillOrder() const { return fillOrder_; }
    void setViewSize(Size size) { setContentSize(size); }
    Size getViewSize() const { return getContentSize(); }
    void setContentSize(const Size& size) override;
    void setClippingToBounds(bool clipping) { clipping_ = clipping; }
    bool isClippingToBounds() const { return clipping_; }
    void setTouchEnabled(bool enabled) { touchEnabled_ = enabled; }
    bool isTouchEnabled() const { return touchEnabled_; }

    // Asks the data source again for the number, sizes and cells, keeping the scroll position where it can.
    void reloadData();
    // A queued cell for the data source to reuse, or null. The cell is autoreleased.
    TableViewCell* dequeueCell();
    // The cell shown for index, or null when it is out of view.
    TableViewCell* cellAtIndex(ssize_t index) const;
    // Cells shown now, in index order.
    std::vector<TableViewCell*> visibleCells() const;
    size_t queuedCellCount() const { return freeCells_.size(); }
    ssize_t numberOfCells() const { return static_cast<ssize_t>(offsets_.empty() ? 0 : offsets_.size() - 1); }

    // Where the cells' container sits in the view: (0, 0) shows the start of a horizontal table or the bottom
    // of a vertical one. Clamped to the scrollable range.
    void setContentOffset(Point offset);
    Point getContentOffset() const;
    Point minContainerOffset() const;
    Point maxContainerOffset() const;
    // The size of all cells together.
    Size getContainerSize() const;
    // The node that holds the cells.
    Node* getContainer() const { return container_; }

    void visit(Renderer& renderer, const AffineTransform& parentTransform, float parentAlpha) override;
    void onExit() override;

private:
    // The rectangle cell `index` occupies in container space.
    Rect cellRect(ssize_t index) const;
    // How far the view has scrolled from the start (top or left) along the scrolling direction.
    float scrolledDistance() const;
    void updateContentSize();
    void updateVisibleCells();
    void recycle(TableViewCell* cell);
    ssize_t indexAtContainerPoint(Point point) const;
    bool touchBegan(Touch* touch);
    void touchMoved(Touch* touch);
    void touchEnded(Touch* touch);
    void touchCancelled();
    void clearTouchedCell();

    TableViewDataSource* dataSource_ = nullptr;
    TableViewDelegate* delegate_ = nullptr;
    Direction direction_ = Direction::Vertical;
    VerticalFillOrder fillOrder_ = VerticalFillOrder::TopDown;
    bool clipping_ = true;
    bool touchEnabled_ = true;
    bool loaded_ = false;        // reloadData has run
    bool scrollToStart_ = true;  // the next layout shows the start
    Node* container_ = nullptr;
    // offsets_[i] is where cell i starts along the scrolling direction, counted from the start (top or left);
    // offsets_.back() is the total extent.
    std::vector<float> offsets_;
    std::vector<Size> sizes_;
    std::map<ssize_t, RefPtr<TableViewCell>> usedCells_;
    std::deque<RefPtr<TableViewCell>> freeCells_;

    int touchId_ = -1;
    bool dragging_ = false;
    RefPtr<TableViewCell> touchedCell_;
};

}  // namespace engine
