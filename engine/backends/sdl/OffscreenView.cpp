/*
 * Holds the single off-screen frame and draws the director's scene into it by lending the director
 * the frame's renderer for one draw. The screenshot calls render first, while readPixel() and
 * capture() return what the last draw left. A null frame means the view is not open, and drawing
 * then does nothing.
 */
#include "engine/backends/sdl/OffscreenView.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/backends/sdl/OffscreenFrame.h"
#include "engine/backends/sdl/SdlMedia.h"
#include "engine/base/Fail.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"

namespace engine {

namespace {

// Returns a reference so that the callers can replace or reset the frame.
std::unique_ptr<OffscreenFrame>& frame() {
    static std::unique_ptr<OffscreenFrame> instance;
    return instance;
}

// The director's frame size in whole pixels.
int frameWidthOfDirector() {
    return static_cast<int>(std::lround(Director::getInstance()->getFrameSize().width));
}
int frameHeightOfDirector() {
    return static_cast<int>(std::lround(Director::getInstance()->getFrameSize().height));
}

// When creation fails the old frame is gone too, so the view counts as closed afterwards.
bool makeFrame() {
    frame() = OffscreenFrame::create(frameWidthOfDirector(), frameHeightOfDirector());
    return frame() != nullptr;
}

}  // namespace

bool OffscreenView::open() {
    // Dropped first, so that a failure of initSdlMedia() does not leave an old frame in use.
    frame().reset();
    return initSdlMedia() && makeFrame();
}

void OffscreenView::close() {
    frame().reset();
}

void OffscreenView::render() {
    if (!frame()) return;
    if (frame()->width() != frameWidthOfDirector() || frame()->height() != frameHeightOfDirector()) {
        if (!makeFrame()) return;
    }
    SdlRenderer& renderer = frame()->renderer();
    Director* director = Director::getInstance();
    renderer.setView(director->getFrameScale(), director->getVisibleOrigin());
    renderer.beginFrame(Color8::black(), director->getTotalFrames() + 1);
    // The director's own renderer is put back after the draw, so the loan ends with this call.
    Renderer* previous = director->getRenderer();
    director->setRenderer(&renderer);
    director->drawScene();
    director->setRenderer(previous);
    renderer.endFrame();
}

bool OffscreenView::saveScreenshot(const std::string& path) {
    FAIL_COND_RETURN(!frame(), false, "error! cannot save screenshot %s: the off-screen view is not open",
                     path.c_str());
    render();
    // Checked again because render() loses the frame when it cannot make one of a new size.
    return frame() && frame()->savePng(path);
}

bool OffscreenView::screenshotPng(std::string& png) {
    FAIL_COND_RETURN(!frame(), false, "error! cannot make a screenshot: the off-screen view is not open");
    render();
    return frame() && frame()->encodePng(png);
}

Color8 OffscreenView::readPixel(int x, int y) {
    return frame() ? frame()->pixel(x, y) : Color8{0, 0, 0, 0};
}

Image OffscreenView::capture() {
    return frame() ? frame()->capture() : Image();
}

Rect OffscreenView::designToFrame(const Rect& designRect) {
    Director* director = Director::getInstance();
    const Point a = director->convertDesignToWindow(designRect.origin);
    const Point b = director->convertDesignToWindow({designRect.maxX(), designRect.maxY()});
    // The conversion may flip an axis, so the corners are sorted before rounding. Corners (10.2,
    // 50.7) and (30.5, 20.4) give origin (10, 20) and size 21 × 31.
    const float x0 = std::floor(std::min(a.x, b.x)), y0 = std::floor(std::min(a.y, b.y));
    return {x0, y0, std::ceil(std::max(a.x, b.x)) - x0, std::ceil(std::max(a.y, b.y)) - y0};
}

SdlRenderer* OffscreenView::renderer() {
    return frame() ? &frame()->renderer() : nullptr;
}

}  // namespace engine
