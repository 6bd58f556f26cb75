#pragma once

#include <string>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Image.h"

namespace engine {

class SdlRenderer;

// Runs the engine without a window: the scene runner steps on a virtual clock, and frames are drawn on demand
// by SDL's software renderer into a memory surface, with the same drawing code as the window, so screenshots
// need no display (SDL_VIDEODRIVER plays no part). Layout numbers are the window's: the frame size sets the
// fixed-width design resolution of 640 × 1136 exactly as a window of that size would. Main thread only.
class HeadlessBackend {
public:
    // Frame of frameWidth × frameHeight pixels (640 × 1136 shows design units 1:1). Installs the SDL picture
    // decoder and font provider, sets the director's design resolution and frame size, and makes the frame
    // surface. Calling it again replaces the frame. False, with one "error!" log line, on failure.
    static bool init(int frameWidth = 640, int frameHeight = 1136);
    // Releases the frame and its renderer (the director keeps running without drawing).
    static void shutdown();
    static bool isReady();

    // One main loop step of dt seconds (no drawing).
    static void step(double dt);

    // Draws the running scene into the frame now.
    static void renderFrame();
    // Renders a frame and writes it as PNG; false, with one "error!" log line, when the file cannot be
    // written.
    static bool saveScreenshot(const std::string& path);
    // Pixels of the last rendered frame (origin top left, opaque).
    static Color8 readPixel(int x, int y);
    static Image captureFrame();
    // A design-space rectangle in frame pixels (origin top left), rounded outward.
    static Rect designToFrame(const Rect& designRect);

    static int frameWidth();
    static int frameHeight();
    static SdlRenderer* renderer();
};

}  // namespace engine
