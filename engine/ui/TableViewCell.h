#pragma once

#include <sys/types.h>

#include "engine/scene/Node.h"

namespace engine {

// One row (or column) of a TableView. The table places it by its lower-left corner, gives it the size its
// data source reports and keeps it for reuse once it scrolls out of view. Subclasses hold the row's nodes.
class TableViewCell : public Node {
public:
    // Public for createAutoreleased; made through `create`, never on the stack.
    TableViewCell() = default;
    static constexpr ssize_t kInvalidIndex = -1;

    static TableViewCell* create();

    ssize_t getIdx() const { return index_; }
    void setIdx(ssize_t index) { index_ = index; }
    // Called when the table takes the cell out of view, before it is queued for reuse.
    virtual void reset() { index_ = kInvalidIndex; }

private:
    ssize_t index_ = kInvalidIndex;
};

}  // namespace engine
