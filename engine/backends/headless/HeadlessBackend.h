#pragma once

namespace engine {

// Runs the engine without a window: the scene runner steps on a virtual clock, and layout numbers are the
// window's, because the frame size sets the fixed-width design resolution of 640 × 1136 exactly as a window
// of that size would. Draws nothing and needs no SDL; the SDL backend's OffscreenView draws such frames for
// screenshots. Main thread only.
class HeadlessBackend {
public:
    // Sets the director's design resolution and a frame of frameWidth × frameHeight pixels (640 × 1136 shows
    // design units 1:1). False, with one "error!" log line, when the size is not positive.
    static bool init(int frameWidth = 640, int frameHeight = 1136);

    // One main loop step of dt seconds.
    static void step(double dt);
};

}  // namespace engine
