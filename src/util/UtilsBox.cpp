/*
 * Creates one helper object on first use and forwards its date request to the free function.
 */
#include "util/UtilsBox.h"

#include "engine/base/Ref.h"
#include "util/DateText.h"

namespace game {

UtilsBox* UtilsBox::getInstance() {
    static UtilsBox* instance = [] {
        auto* box = new UtilsBox();
        box->init();
        return box;
    }();
    return instance;
}

std::string UtilsBox::getDate(int unused) {
    // The game:: qualifier is needed: a plain getDate would name this member and recurse without
    // end.
    return game::getDate(unused);
}

}  // namespace game
