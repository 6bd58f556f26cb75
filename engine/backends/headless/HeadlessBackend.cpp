#include "engine/backends/headless/HeadlessBackend.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cmath>
#include <cstring>
#include <memory>

#include "engine/backends/sdl/SdlMedia.h"
#include "engine/backends/sdl/SdlRenderer.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"

namespace engine {

namespace {

struct Frame {
    SDL_Surface* surface = nullptr;
    std::unique_ptr<SdlRenderer> renderer;

    ~Frame() { release(); }
    void release() {
        renderer.reset();
        if (surface) SDL_FreeSurface(surface);
        surface = nullptr;
    }
};

Frame& frame() {
    static Frame instance;
    return instance;
}

}  // namespace

bool HeadlessBackend::init(int frameWidth, int frameHeight) {
    Frame& f = frame();
    f.release();
    if (frameWidth <= 0 || frameHeight <= 0) {
        log("error! headless frame size %dx%d is not positive", frameWidth, frameHeight);
        return false;
    }
    if (!initSdlMedia()) return false;
    f.surface = SDL_CreateRGBSurfaceWithFormat(0, frameWidth, frameHeight, 32, SDL_PIXELFORMAT_RGB888);
    if (!f.surface) {
        log("error! cannot create the headless frame: %s", SDL_GetError());
        return false;
    }
    f.renderer = SdlRenderer::createSoftware(f.surface);
    if (!f.renderer) {
        f.release();
        return false;
    }
    Director* director = Director::getInstance();
    director->setDesignResolutionSize(640, 1136, ResolutionPolicy::FixedWidth);
    director->setFrameSize(static_cast<float>(frameWidth), static_cast<float>(frameHeight));
    return true;
}

void HeadlessBackend::shutdown() {
    frame().release();
}

bool HeadlessBackend::isReady() {
    return frame().renderer != nullptr;
}

void HeadlessBackend::step(double dt) {
    Director::getInstance()->mainLoop(dt);
}

void HeadlessBackend::advance(double seconds) {
    const double interval = Director::getInstance()->getAnimationInterval();
    // Whole steps are counted, not summed, so long waits do not drift.
    const auto steps = static_cast<long>(std::floor(seconds / interval + 1e-9));
    for (long i = 0; i < steps; ++i)
        step(interval);
    const double rest = seconds - static_cast<double>(steps) * interval;
    if (rest > 1e-9) step(rest);
}

void HeadlessBackend::renderFrame() {
    Frame& f = frame();
    if (!f.renderer) return;
    Director* director = Director::getInstance();
    f.renderer->setView(director->getFrameScale(), director->getVisibleOrigin());
    f.renderer->beginFrame(Color8::black());
    Renderer* previous = director->getRenderer();
    director->setRenderer(f.renderer.get());
    director->drawScene();
    director->setRenderer(previous);
    f.renderer->endFrame();
}

bool HeadlessBackend::saveScreenshot(const std::string& path) {
    Frame& f = frame();
    if (!f.surface) {
        log("error! cannot save screenshot %s: the headless backend is not started", path.c_str());
        return false;
    }
    renderFrame();
    if (IMG_SavePNG(f.surface, path.c_str()) != 0) {
        log("error! cannot save screenshot %s: %s", path.c_str(), IMG_GetError());
        return false;
    }
    return true;
}

Color8 HeadlessBackend::readPixel(int x, int y) {
    const SDL_Surface* s = frame().surface;
    if (!s || x < 0 || y < 0 || x >= s->w || y >= s->h) return {0, 0, 0, 0};
    uint32_t word = 0;
    std::memcpy(&word, static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4, 4);
    return Image::unpack(word | 0xff000000);
}

Image HeadlessBackend::captureFrame() {
    const SDL_Surface* s = frame().surface;
    if (!s) return {};
    Image image(s->w, s->h);
    for (int y = 0; y < s->h; ++y) {
        const auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x)
            image.row(y)[x] = row[x] | 0xff000000;
    }
    return image;
}

Rect HeadlessBackend::designToFrame(const Rect& designRect) {
    Director* director = Director::getInstance();
    const Point a = director->convertDesignToWindow(designRect.origin);
    const Point b = director->convertDesignToWindow({designRect.maxX(), designRect.maxY()});
    const float x0 = std::floor(std::min(a.x, b.x)), y0 = std::floor(std::min(a.y, b.y));
    return {x0, y0, std::ceil(std::max(a.x, b.x)) - x0, std::ceil(std::max(a.y, b.y)) - y0};
}

int HeadlessBackend::frameWidth() {
    return frame().surface ? frame().surface->w : 0;
}
int HeadlessBackend::frameHeight() {
    return frame().surface ? frame().surface->h : 0;
}
SdlRenderer* HeadlessBackend::renderer() {
    return frame().renderer.get();
}

}  // namespace engine
