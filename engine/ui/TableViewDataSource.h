#pragma once

#include <sys/types.h>

#include "engine/base/Geometry.h"

namespace engine {

class TableView;
class TableViewCell;

// Tells a TableView how many cells it has, how large each is and what each shows.
class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;

    virtual ssize_t numberOfCellsInTableView(TableView* table) = 0;
    // Only the extent along the scrolling direction places cells; the cell gets the whole size.
    virtual Size tableCellSizeForIndex(TableView* table, ssize_t /*index*/) {
        return cellSizeForTable(table);
    }
    // The size of every cell, for sources whose cells are all alike.
    virtual Size cellSizeForTable(TableView* /*table*/) { return {}; }
    // The cell to show at index: one taken from table->dequeueCell() when there is one, else a new one.
    virtual TableViewCell* tableCellAtIndex(TableView* table, ssize_t index) = 0;
};

}  // namespace engine
