/*
 * Leaves the work to the SDL media setup and returns its result unchanged.
 */
#include "engine/backends/sdl/SdlMedia.h"
#include "programs/native/PlatformMedia.h"

namespace native {

bool installPlatformMedia() {
    return engine::initSdlMedia();
}

}  // namespace native
