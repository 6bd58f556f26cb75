/*
 * Supplies empty defaults for the answers of dialogs, so that derived screens compile without
 * overriding them.
 */
#include "ui/VxLayer.h"

namespace game {

void VxLayer::closeClicked(engine::Layer*) {}
void VxLayer::cancelCallBack(engine::Layer*) {}
void VxLayer::okCallBack(engine::Layer*) {}
void VxLayer::shareSuccessCallBack() {}
void VxLayer::shareCancelCallBack() {}
void VxLayer::shareFailedCallBack() {}
void VxLayer::gotoGameOVerSecene() {}
void VxLayer::refreshMenu() {}
void VxLayer::rePlaygame() {}
void VxLayer::gotoShop(int) {}

int VxLayer::lookAdsForReplay() {
    return 0;
}

// A screen used as a toast's outer layer has to override this, because the veil then leaves its
// own removal to it.
int VxLayer::removeHud() {
    return 0;
}

}  // namespace game
