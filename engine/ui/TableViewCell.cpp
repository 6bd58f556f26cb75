/*
 * Creates autoreleased cells, which have no valid index until placed.
 */
#include "engine/ui/TableViewCell.h"

namespace engine {

TableViewCell* TableViewCell::create() {
    return createAutoreleased<TableViewCell>();
}

}  // namespace engine
