#include "engine/backends/headless/HeadlessBackend.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/backends/sdl/OffscreenFrame.h"
#include "engine/backends/sdl/SdlMedia.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"

namespace engine {

namespace {

std::unique_ptr<OffscreenFrame>& frame() {
    static std::unique_ptr<OffscreenFrame> instance;
    return instance;
}

}  // namespace

bool HeadlessBackend::init(int frameWidth, int frameHeight) {
    frame().reset();
    if (frameWidth <= 0 || frameHeight <= 0) {
        log("error! headless frame size %dx%d is not positive", frameWidth, frameHeight);
        return false;
    }
    if (!initSdlMedia()) return false;
    frame() = OffscreenFrame::create(frameWidth, frameHeight);
    if (!frame()) return false;
    Director* director = Director::getInstance();
    director->setDesignResolutionSize(640, 1136, ResolutionPolicy::FixedWidth);
    director->setFrameSize(static_cast<float>(frameWidth), static_cast<float>(frameHeight));
    return true;
}

void HeadlessBackend::shutdown() {
    frame().reset();
}

bool HeadlessBackend::isReady() {
    return frame() != nullptr;
}

void HeadlessBackend::step(double dt) {
    Director::getInstance()->mainLoop(dt);
}

void HeadlessBackend::renderFrame() {
    if (!frame()) return;
    SdlRenderer& renderer = frame()->renderer();
    Director* director = Director::getInstance();
    renderer.setView(director->getFrameScale(), director->getVisibleOrigin());
    renderer.beginFrame(Color8::black());
    Renderer* previous = director->getRenderer();
    director->setRenderer(&renderer);
    director->drawScene();
    director->setRenderer(previous);
    renderer.endFrame();
}

bool HeadlessBackend::saveScreenshot(const std::string& path) {
    if (!frame()) {
        log("error! cannot save screenshot %s: the headless backend is not started", path.c_str());
        return false;
    }
    renderFrame();
    return frame()->savePng(path);
}

Color8 HeadlessBackend::readPixel(int x, int y) {
    return frame() ? frame()->pixel(x, y) : Color8{0, 0, 0, 0};
}

Image HeadlessBackend::captureFrame() {
    return frame() ? frame()->capture() : Image();
}

Rect HeadlessBackend::designToFrame(const Rect& designRect) {
    Director* director = Director::getInstance();
    const Point a = director->convertDesignToWindow(designRect.origin);
    const Point b = director->convertDesignToWindow({designRect.maxX(), designRect.maxY()});
    const float x0 = std::floor(std::min(a.x, b.x)), y0 = std::floor(std::min(a.y, b.y));
    return {x0, y0, std::ceil(std::max(a.x, b.x)) - x0, std::ceil(std::max(a.y, b.y)) - y0};
}

int HeadlessBackend::frameWidth() {
    return frame() ? frame()->width() : 0;
}
int HeadlessBackend::frameHeight() {
    return frame() ? frame()->height() : 0;
}
SdlRenderer* HeadlessBackend::renderer() {
    return frame() ? &frame()->renderer() : nullptr;
}

}  // namespace engine
