/*
 * Makes an autoreleased cell whose node pointers start out null.
 */
#include "ui/CustomTableCell.h"

namespace game {

CustomTableCell* CustomTableCell::create() {
    return engine::createAutoreleased<CustomTableCell>();
}

}  // namespace game
