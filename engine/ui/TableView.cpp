/*
 * Lays cells out along one axis and keeps only those in view as children of a container node that
 * moves to scroll. A reload asks the source for sizes, turns them into running start offsets and
 * places the container; binary searches over these offsets then tell which cells are in view and
 * which one is under a finger. Cells that leave go to a queue from which the source can take them
 * back. Touches either press a cell or, past a threshold, drag the container through
 * setContentOffset, which clamps the position and refreshes the cells.
 */
#include "engine/ui/TableView.h"

#include <algorithm>

#include "engine/core/Renderer.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"

namespace engine {

TableView* TableView::create(TableViewDataSource* dataSource, Size viewSize) {
    return createAutoreleased<TableView>(&TableView::initWithViewSize, dataSource, viewSize);
}

bool TableView::initWithViewSize(TableViewDataSource* dataSource, Size viewSize) {
    if (!Node::init()) return false;
    dataSource_ = dataSource;
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    container_ = Node::create();
    addChild(container_);
    setContentSize(viewSize);
    // No cells until reloadData: the source may not be ready while it creates the table.
    offsets_.assign(1, 0);

    // Registered with this node's priority, the listener goes when the node dies.
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* touch, Event*) { return touchBegan(touch); };
    listener->onTouchMoved = [this](Touch* touch, Event*) { touchMoved(touch); };
    listener->onTouchEnded = [this](Touch* touch, Event*) { touchEnded(touch); };
    listener->onTouchCancelled = [this](Touch*, Event*) { touchCancelled(); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

void TableView::setDirection(Direction direction) {
    if (direction == direction_) return;
    direction_ = direction;
    // The old offset means nothing along the new axis, so the next layout starts at the beginning.
    // Before the first reload only the flag is kept.
    scrollToStart_ = true;
    if (loaded_) reloadData();
}

void TableView::setVerticalFillOrder(VerticalFillOrder order) {
    if (order == fillOrder_) return;
    fillOrder_ = order;
    scrollToStart_ = true;
    if (loaded_) reloadData();
}

void TableView::setContentSize(const Size& size) {
    Node::setContentSize(size);
    // Cell sizes may follow the view's size, so a loaded table asks its source again.
    if (loaded_) reloadData();
}

Size TableView::getContainerSize() const {
    return container_ ? container_->getContentSize() : Size();
}

Point TableView::getContentOffset() const {
    return container_ ? container_->getPosition() : Point();
}

// For a vertical table of content 300 in a view of 100 the range of y is -200 to 0. Top-down
// content of 60 gets 40 from both limits, which pins it to the top. The low limit never exceeds
// the high one, as std::clamp requires.
Point TableView::minContainerOffset() const {
    const Size view = getViewSize();
    const Size content = getContainerSize();
    if (direction_ == Direction::Horizontal) return {std::min(0.0f, view.width - content.width), 0};
    if (content.height < view.height && fillOrder_ == VerticalFillOrder::BottomUp) return {};
    return {0, view.height - content.height};
}

Point TableView::maxContainerOffset() const {
    const Size view = getViewSize();
    const Size content = getContainerSize();
    // Content shorter than a top-down view stays at the top.
    if (direction_ == Direction::Vertical && fillOrder_ == VerticalFillOrder::TopDown &&
        content.height < view.height)
        return {0, view.height - content.height};
    return {};
}

float TableView::scrolledDistance() const {
    const Point offset = getContentOffset();
    if (direction_ == Direction::Horizontal) return -offset.x;
    if (fillOrder_ == VerticalFillOrder::BottomUp) return -offset.y;
    // A top-down table starts with the container's top edge on the view's: content 300 in a view
    // of 100 gives 0 at y = -200 and 200 at y = 0.
    return getContainerSize().height + offset.y - getViewSize().height;
}

void TableView::setContentOffset(Point offset) {
    const Point low = minContainerOffset();
    const Point high = maxContainerOffset();
    // Both limits are 0 on the axis that does not scroll, so the clamp also drops any sideways
    // movement.
    const Point clamped(std::clamp(offset.x, low.x, high.x), std::clamp(offset.y, low.y, high.y));
    const bool moved = clamped != getContentOffset();
    container_->setPosition(clamped);
    updateVisibleCells();
    // Sent after the cells are up to date, and not when the clamp leaves the container where it
    // was, as when dragging past an end.
    if (moved && delegate_) delegate_->scrollViewDidScroll(this);
}

// `index` must be below numberOfCells(); it is not checked. Top-down rows count from the
// container's top, so in content 120 high a first cell of 40 gets y = 80.
Rect TableView::cellRect(ssize_t index) const {
    const size_t i = static_cast<size_t>(index);
    const float start = offsets_[i];
    const float extent = offsets_[i + 1] - start;
    const Size size = sizes_[i];
    if (direction_ == Direction::Horizontal) return {start, 0, extent, size.height};
    if (fillOrder_ == VerticalFillOrder::BottomUp) return {0, start, size.width, extent};
    return {0, getContainerSize().height - start - extent, size.width, extent};
}

void TableView::updateContentSize() {
    // Must be read before the container is resized, since a top-down distance depends on the old
    // content height. Content 300 in a view of 100 at y = -150 is scrolled by 50; if the content
    // grows to 500, the new y is 50 - 500 + 100 = -350, again 50 from the top.
    const float scrolled = scrollToStart_ ? 0 : std::max(0.0f, scrolledDistance());
    scrollToStart_ = false;

    const ssize_t count = dataSource_ ? std::max<ssize_t>(0, dataSource_->numberOfCellsInTableView(this)) : 0;
    offsets_.assign(1, 0);
    sizes_.clear();
    for (ssize_t i = 0; i < count; ++i) {
        const Size size = dataSource_->tableCellSizeForIndex(this, i);
        const float extent = direction_ == Direction::Horizontal ? size.width : size.height;
        // A negative extent counts as 0, so offsets_ never decreases and stays sorted for the
        // binary searches.
        offsets_.push_back(offsets_.back() + std::max(0.0f, extent));
        sizes_.push_back(size);
    }
    const Size view = getViewSize();
    const float total = offsets_.back();
    container_->setContentSize(direction_ == Direction::Horizontal ? Size(total, view.height)
                                                                   : Size(view.width, total));

    Point offset;
    if (direction_ == Direction::Horizontal) {
        offset = {-scrolled, 0};
    } else if (fillOrder_ == VerticalFillOrder::BottomUp) {
        offset = {0, -scrolled};
    } else {
        offset = {0, scrolled - total + view.height};
    }
    const Point low = minContainerOffset();
    const Point high = maxContainerOffset();
    // Sets the position directly: the cells still have to be laid out, which reloadData does next,
    // and the delegate gets no scroll notification.
    container_->setPosition(std::clamp(offset.x, low.x, high.x), std::clamp(offset.y, low.y, high.y));
}

void TableView::reloadData() {
    loaded_ = true;
    // recycle erases the cell's entry, so each pass takes begin() afresh. All shown cells are
    // queued before the source is asked for new ones and can be reused.
    while (!usedCells_.empty())
        recycle(usedCells_.begin()->second.get());
    updateContentSize();
    updateVisibleCells();
}

void TableView::recycle(TableViewCell* cell) {
    // Holds the cell while the map and the container let go of it. The index must still be set for
    // the erase and for the delegate, so reset() comes after both.
    RefPtr<TableViewCell> keep(cell);
    if (cell == touchedCell_.get()) clearTouchedCell();
    usedCells_.erase(cell->getIdx());
    if (delegate_) delegate_->tableCellWillRecycle(this, cell);
    container_->removeChild(cell, true);
    cell->reset();
    freeCells_.push_back(keep);
}

TableViewCell* TableView::dequeueCell() {
    if (freeCells_.empty()) return nullptr;
    RefPtr<TableViewCell> cell = std::move(freeCells_.front());
    freeCells_.pop_front();
    // The local reference ends on return; this keeps the cell alive until the caller has taken it.
    cell->retainUntilDrained();
    return cell.get();
}

TableViewCell* TableView::cellAtIndex(ssize_t index) const {
    auto it = usedCells_.find(index);
    return it == usedCells_.end() ? nullptr : it->second.get();
}

std::vector<TableViewCell*> TableView::visibleCells() const {
    std::vector<TableViewCell*> cells;
    for (const auto& [index, cell] : usedCells_)
        cells.push_back(cell.get());
    return cells;
}

void TableView::updateVisibleCells() {
    const ssize_t count = numberOfCells();
    // With no cells this empty range makes every shown cell leave and creates none.
    ssize_t first = 0;
    ssize_t last = -1;
    if (count > 0) {
        // The stretch of the content, measured from the start, that the view shows.
        const float from = scrolledDistance();
        const float to =
            from + (direction_ == Direction::Horizontal ? getViewSize().width : getViewSize().height);
        // Cells that only touch an edge of the view are left out. With cells of 40 and a view of
        // 80 scrolled by 40, the stretch is 40 to 120: upper_bound passes cell 0, which ends at
        // 40, and lower_bound stops before cell 3, which starts at 120, giving cells 1 and 2.
        first = std::upper_bound(offsets_.begin(), offsets_.end(), from) - offsets_.begin() - 1;
        last = std::lower_bound(offsets_.begin(), offsets_.end(), to) - offsets_.begin() - 1;
        first = std::clamp<ssize_t>(first, 0, count - 1);
        last = std::clamp<ssize_t>(last, 0, count - 1);
    }

    // Collected first because recycle erases from usedCells_, which would break the loop over it.
    // Recycling before new cells are requested lets the source reuse them in the same pass.
    std::vector<TableViewCell*> leaving;
    for (const auto& [index, cell] : usedCells_) {
        if (index < first || index > last) leaving.push_back(cell.get());
    }
    for (TableViewCell* cell : leaving)
        recycle(cell);

    // A source cleared before it dies makes no new cells; the table shows what it still has.
    for (ssize_t index = first; dataSource_ != nullptr && index <= last; ++index) {
        if (usedCells_.count(index)) continue;
        TableViewCell* cell = dataSource_->tableCellAtIndex(this, index);
        // The gap is not recorded, so the source is asked for this index again at the next update.
        if (!cell) continue;
        const Rect rect = cellRect(index);
        cell->setIdx(index);
        cell->setContentSize(rect.size);
        cell->setPosition(rect.origin);
        if (cell->getParent() != container_) {
            if (cell->getParent()) cell->removeFromParentAndCleanup(false);
            container_->addChild(cell);
        }
        usedCells_[index] = cell;
    }
    // Trimmed only now, so that the source could draw on all the cells that left.
    while (freeCells_.size() > kSpareCells)
        freeCells_.pop_back();
}

// Measures along the scrolling axis only and returns -1 outside the content. With cells of 40 in
// top-down content 120 high, y = 100 is 20 from the top and gives cell 0; a distance of exactly 40
// belongs to cell 1.
ssize_t TableView::indexAtContainerPoint(Point point) const {
    const float total = offsets_.back();
    float distance = point.x;
    if (direction_ == Direction::Vertical)
        distance = fillOrder_ == VerticalFillOrder::BottomUp ? point.y : getContainerSize().height - point.y;
    if (distance < 0 || distance >= total || numberOfCells() == 0) return -1;
    const ssize_t index = std::upper_bound(offsets_.begin(), offsets_.end(), distance) - offsets_.begin() - 1;
    return std::clamp<ssize_t>(index, 0, numberOfCells() - 1);
}

bool TableView::touchBegan(Touch* touch) {
    // One finger at a time: a second touch is refused until the first ends or is cancelled.
    if (!touchEnabled_ || touchId_ != -1) return false;
    const Point local = convertToNodeSpace(touch->getLocation());
    if (!Rect(Point(), getViewSize()).containsPoint(local)) return false;
    touchId_ = touch->getId();
    dragging_ = false;
    // An index of -1 is not in usedCells_, so blank space gives null. The touch is still claimed
    // and can scroll.
    TableViewCell* cell = cellAtIndex(indexAtContainerPoint(local - getContentOffset()));
    if (cell) {
        touchedCell_ = cell;
        if (delegate_) delegate_->tableCellHighlight(this, cell);
    }
    return true;
}

void TableView::touchMoved(Touch* touch) {
    if (touch->getId() != touchId_) return;
    Point delta = touch->getDelta();
    if (!dragging_) {
        if (touch->getLocation().distance(touch->getStartLocation()) <= kDragThreshold) return;
        dragging_ = true;
        clearTouchedCell();
        // The first scrolling step covers the whole way since the touch began, so the content does
        // not lag by the threshold. After two moves of 6, the first is ignored and the second
        // scrolls by 12.
        delta = touch->getLocation() - touch->getStartLocation();
    }
    // The finger moves in design space; the content moves in the table's space.
    const AffineTransform toLocal = getWorldToNodeTransform();
    // Subtracting the transformed origin removes the translation, leaving only the rotation and
    // scale that apply to a movement.
    const Point localDelta = toLocal.apply(delta) - toLocal.apply(Point());
    Point offset = getContentOffset();
    if (direction_ == Direction::Horizontal) {
        offset.x += localDelta.x;
    } else {
        offset.y += localDelta.y;
    }
    setContentOffset(offset);
}

void TableView::touchEnded(Touch* touch) {
    if (touch->getId() != touchId_) return;
    touchId_ = -1;
    dragging_ = false;
    // A delegate call may release the table or the cell; these references keep both alive to the
    // end. The touch state is already reset, so a callback finds the table ready for a new touch.
    RefPtr<TableView> self(this);
    RefPtr<TableViewCell> cell = touchedCell_;
    if (!cell) return;
    clearTouchedCell();
    const Point local = convertToNodeSpace(touch->getLocation());
    // The unhighlight callback may have recycled the cell, for instance by reloading. The parent
    // is tested first because a recycled cell's index can be -1, which cellRect must not get.
    if (cell->getParent() == container_ &&
        cellRect(cell->getIdx()).containsPoint(local - getContentOffset()) && delegate_) {
        delegate_->tableCellTouched(this, cell.get());
    }
}

void TableView::touchCancelled() {
    touchId_ = -1;
    dragging_ = false;
    clearTouchedCell();
}

void TableView::clearTouchedCell() {
    // Emptied before the delegate hears of it, so a callback that leads back here does not
    // unhighlight the cell twice.
    RefPtr<TableViewCell> cell = std::move(touchedCell_);
    if (cell && delegate_) delegate_->tableCellUnhighlight(this, cell.get());
}

void TableView::onExit() {
    // A table removed in mid-touch would otherwise keep its touchId_ and refuse touches when shown
    // again.
    touchCancelled();
    Node::onExit();
}

void TableView::visit(Renderer& renderer, const AffineTransform& parentTransform, float parentAlpha) {
    if (!isVisible()) return;
    if (!clipping_) {
        Node::visit(renderer, parentTransform, parentAlpha);
        return;
    }
    const AffineTransform world = parentTransform * getNodeToParentTransform();
    const Size view = getViewSize();
    // The clip has to surround the whole visit, children included, and be popped after it so that
    // later nodes are not cut.
    renderer.pushClip(world.applyToRect(Rect(Point(), view)));
    Node::visit(renderer, parentTransform, parentAlpha);
    renderer.popClip();
}

}  // namespace engine
