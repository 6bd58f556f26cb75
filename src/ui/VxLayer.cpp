/*
 * Supplies the default answer, 0, for screens that start no video.
 */
#include "ui/VxLayer.h"

namespace game {

int VxLayer::lookAdsForReplay() {
    return 0;
}

}  // namespace game
