#include "engine/backends/sdl/OffscreenFrame.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstring>

#include "engine/base/Log.h"

namespace engine {

std::unique_ptr<OffscreenFrame> OffscreenFrame::create(int width, int height) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
    if (!surface) {
        log("error! cannot create the off-screen frame: %s", SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<SdlRenderer> renderer = SdlRenderer::createSoftware(surface);
    if (!renderer) {
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::unique_ptr<OffscreenFrame>(new OffscreenFrame(surface, std::move(renderer)));
}

OffscreenFrame::OffscreenFrame(SDL_Surface* surface, std::unique_ptr<SdlRenderer> renderer)
    : surface_(surface), renderer_(std::move(renderer)) {}

OffscreenFrame::~OffscreenFrame() {
    // The renderer draws into the surface, so it goes first.
    renderer_.reset();
    SDL_FreeSurface(surface_);
}

int OffscreenFrame::width() const {
    return surface_->w;
}

int OffscreenFrame::height() const {
    return surface_->h;
}

bool OffscreenFrame::savePng(const std::string& path) const {
    if (IMG_SavePNG(surface_, path.c_str()) == 0) return true;
    log("error! cannot save screenshot %s: %s", path.c_str(), IMG_GetError());
    return false;
}

Color8 OffscreenFrame::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return {0, 0, 0, 0};
    uint32_t word = 0;
    std::memcpy(&word, static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 4, 4);
    return Image::unpack(word | 0xff000000);
}

Image OffscreenFrame::capture() const {
    Image image(surface_->w, surface_->h);
    for (int y = 0; y < surface_->h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface_->pixels) +
                                                            y * surface_->pitch);
        for (int x = 0; x < surface_->w; ++x)
            image.row(y)[x] = row[x] | 0xff000000;
    }
    return image;
}

}  // namespace engine
