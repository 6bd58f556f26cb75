#pragma once

namespace engine {

class TableView;
class TableViewCell;

// Hears what the finger does to a TableView's cells. Every notification is optional.
class TableViewDelegate {
public:
    virtual ~TableViewDelegate() = default;

    // A touch began on the cell and ended on it without scrolling the table.
    virtual void tableCellTouched(TableView* /*table*/, TableViewCell* /*cell*/) {}
    // A finger came down on the cell.
    virtual void tableCellHighlight(TableView* /*table*/, TableViewCell* /*cell*/) {}
    // The finger that highlighted the cell lifted or started scrolling.
    virtual void tableCellUnhighlight(TableView* /*table*/, TableViewCell* /*cell*/) {}
    // The cell left the view and is about to be queued for reuse.
    virtual void tableCellWillRecycle(TableView* /*table*/, TableViewCell* /*cell*/) {}
    // The content offset changed.
    virtual void scrollViewDidScroll(TableView* /*table*/) {}
};

}  // namespace engine
