#pragma once

namespace native {

// Installs the picture decoder and font provider of the headless game, so picture and text sizes (and with
// them layout and touch targets) are real. Built with SDL (the desktop), SDL_image and SDL_ttf without a
// window (media/SdlMedia.cpp); built without (as for a phone), none, and the log names each picture that
// could not be read (media/NoMedia.cpp). Returns false when the decoder cannot start.
bool installPlatformMedia();

}  // namespace native
