#pragma once

#include <memory>
#include <string>

#include "engine/backends/sdl/SdlRenderer.h"
#include "engine/base/Color.h"
#include "engine/scene/Image.h"

struct SDL_Surface;

namespace engine {

// A frame without a window: an RGB888 surface in memory that SDL's software renderer draws into, so
// headless runs render, read back and save the same pixels a window would show.
class OffscreenFrame {
public:
    // Null, with one "error!" log line, when SDL cannot make the surface or its renderer.
    static std::unique_ptr<OffscreenFrame> create(int width, int height);
    ~OffscreenFrame();
    OffscreenFrame(const OffscreenFrame&) = delete;
    OffscreenFrame& operator=(const OffscreenFrame&) = delete;

    int width() const;
    int height() const;
    SdlRenderer& renderer() { return *renderer_; }

    // The pixels encoded as PNG; false, with one "error!" log line, when they cannot be encoded.
    bool encodePng(std::string& png) const;
    // Writes the pixels as PNG, checked through the close; false, with one "error!" log line, when the file
    // cannot be written.
    bool savePng(const std::string& path) const;
    // The pixel at (x, y) from the top left, opaque; transparent black outside the frame.
    Color8 pixel(int x, int y) const;
    // All pixels, opaque.
    Image capture() const;

private:
    OffscreenFrame(SDL_Surface* surface, std::unique_ptr<SdlRenderer> renderer);

    SDL_Surface* surface_;
    std::unique_ptr<SdlRenderer> renderer_;
};

}  // namespace engine
