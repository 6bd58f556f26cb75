/*
 * With no decoder or fonts to start, there is nothing that can fail.
 */
#include "programs/native/PlatformMedia.h"

namespace native {

bool installPlatformMedia() {
    return true;
}

}  // namespace native
