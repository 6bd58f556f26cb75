#pragma once

#include <string>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Image.h"

namespace engine {

class SdlRenderer;

// The screen of headless runs: draws the director's running scene on demand into an off-screen frame with
// SDL's software renderer, the same drawing code as the window, so screenshots and pixel reads need no
// display (SDL_VIDEODRIVER plays no part). The frame always has the director's frame size. One per process,
// main thread only.
class OffscreenView {
public:
    // Installs the SDL picture decoder and font provider, so pictures and text have their real sizes, and
    // makes the frame. Calling it again replaces the frame. False, with one "error!" log line, on failure.
    static bool open();
    // Releases the frame and its renderer (the director keeps running without drawing).
    static void close();

    // Draws the running scene into the frame now (a new frame first when the director's frame size changed).
    static void render();
    // Renders a frame and writes it as PNG; false, with one "error!" log line, when the file cannot be
    // written.
    static bool saveScreenshot(const std::string& path);
    // Renders a frame and encodes it as PNG, for callers that write it themselves; false, with one "error!"
    // log line, when the view is not open or the encoder fails.
    static bool screenshotPng(std::string& png);
    // Pixels of the last rendered frame (origin top left, opaque).
    static Color8 readPixel(int x, int y);
    static Image capture();
    // A design-space rectangle in frame pixels (origin top left), rounded outward.
    static Rect designToFrame(const Rect& designRect);

    static SdlRenderer* renderer();
};

}  // namespace engine
