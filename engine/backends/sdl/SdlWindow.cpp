/*
 * Opens an SDL window and drives the director's frames in it, turning the mouse into a single
 * touch. run repeats runFrame, which first drains SDL's event queue, then fits the director's
 * frame into the current output and steps the main loop between the renderer's beginFrame and
 * endFrame. picture computes that fit afresh for both drawing and mouse mapping, so the two agree
 * after a resize. Two flags carry state between frames: whether a press began inside the frame,
 * and whether the window counts as in the background.
 */
#include "engine/backends/sdl/SdlWindow.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/backends/sdl/SdlMedia.h"
#include "engine/base/Fail.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/events/EventTouch.h"
#include "engine/platform/Application.h"

namespace engine {

std::unique_ptr<SdlWindow> SdlWindow::open(const std::string& title, int width, int height) {
    FAIL_COND_RETURN(SDL_InitSubSystem(SDL_INIT_VIDEO) != 0, nullptr, "error! cannot start SDL video: %s",
                     SDL_GetError());
    if (!initSdlMedia()) return nullptr;
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          width, height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    FAIL_COND_RETURN(!window, nullptr, "error! cannot open a window: %s", SDL_GetError());
    std::unique_ptr<SdlRenderer> renderer = SdlRenderer::createForWindow(window);
    if (!renderer) {
        // No SdlWindow owns the window yet, so it is destroyed by hand.
        SDL_DestroyWindow(window);
        return nullptr;
    }
    int pixelW = 0, pixelH = 0;
    // Measured in output pixels, since on a high-DPI display a 405 × 720 window may have an 810 ×
    // 1440 output. Without a positive size the director keeps the frame size it had.
    SDL_GetRendererOutputSize(renderer->sdlRenderer(), &pixelW, &pixelH);
    Director* director = Director::getInstance();
    director->setDesignResolutionSize(640, 1136, ResolutionPolicy::FixedWidth);
    if (pixelW > 0 && pixelH > 0)
        director->setFrameSize(static_cast<float>(pixelW), static_cast<float>(pixelH));
    return std::unique_ptr<SdlWindow>(new SdlWindow(window, std::move(renderer)));
}

SdlWindow::SdlWindow(SDL_Window* window, std::unique_ptr<SdlRenderer> renderer)
    : window_(window), renderer_(std::move(renderer)) {}

SdlWindow::~SdlWindow() {
    Director* director = Director::getInstance();
    // runFrame gave the director a bare pointer to this renderer, so it is cleared before the
    // renderer goes, unless another renderer has taken its place.
    if (director->getRenderer() == renderer_.get()) director->setRenderer(nullptr);
    // Reset by hand because members are destroyed only after this body, and the renderer must go
    // before its window.
    renderer_.reset();
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

SdlWindow::Picture SdlWindow::picture() const {
    int outputW = 0, outputH = 0;
    SDL_GetRendererOutputSize(renderer_->sdlRenderer(), &outputW, &outputH);
    const Size frame = Director::getInstance()->getFrameSize();
    // The smaller ratio lets the whole frame fit: a 405 × 720 frame in an 810 × 720 output gets
    // min(2, 1) = 1, so it is 405 wide at x = (810 - 405) / 2 = 202, y = 0.
    const float scale =
        std::min(static_cast<float>(outputW) / frame.width, static_cast<float>(outputH) / frame.height);
    const int width = std::min(outputW, static_cast<int>(std::lround(frame.width * scale)));
    const int height = std::min(outputH, static_cast<int>(std::lround(frame.height * scale)));
    return {(outputW - width) / 2, (outputH - height) / 2, width, height, scale};
}

Point SdlWindow::toFramePixels(int x, int y) const {
    int windowW = 0, windowH = 0, pixelW = 0, pixelH = 0;
    SDL_GetWindowSize(window_, &windowW, &windowH);
    SDL_GetRendererOutputSize(renderer_->sdlRenderer(), &pixelW, &pixelH);
    // Mouse positions are in window units, so they are scaled to output pixels before the
    // picture's corner and scale are undone. With window and output both 810 × 720 and a 405 × 720
    // frame, x = 300 gives 300 - 202 = 98, while x = 100, on the left bar, gives -102.
    const float sx = windowW > 0 ? static_cast<float>(pixelW) / static_cast<float>(windowW) : 1;
    const float sy = windowH > 0 ? static_cast<float>(pixelH) / static_cast<float>(windowH) : 1;
    const Picture shown = picture();
    return {(static_cast<float>(x) * sx - static_cast<float>(shown.x)) / shown.scale,
            (static_cast<float>(y) * sy - static_cast<float>(shown.y)) / shown.scale};
}

bool SdlWindow::insideFrame(Point p) const {
    const Size frame = Director::getInstance()->getFrameSize();
    return p.x >= 0 && p.y >= 0 && p.x <= frame.width && p.y <= frame.height;
}

bool SdlWindow::handleEvents() {
    Director* director = Director::getInstance();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT:
                return false;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) setInBackground(true);
                if (event.window.event == SDL_WINDOWEVENT_RESTORED) setInBackground(false);
#ifdef __EMSCRIPTEN__
                // In a browser, SDL reports the tab being hidden and shown again this way. (On the desktop
                // these come with mapping and unmapping the window and are no background.)
                if (event.window.event == SDL_WINDOWEVENT_HIDDEN) setInBackground(true);
                if (event.window.event == SDL_WINDOWEVENT_SHOWN) setInBackground(false);
#endif
                break;
            case SDL_APP_DIDENTERBACKGROUND:
                setInBackground(true);
                break;
            case SDL_APP_WILLENTERFOREGROUND:
                setInBackground(false);
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (event.button.button == SDL_BUTTON_LEFT && !fingerDown_) {
                    const Point at = toFramePixels(event.button.x, event.button.y);
                    // Leaves the switch, not the loop; as fingerDown_ stays false, the drag and
                    // release that follow are ignored too.
                    if (!insideFrame(at)) break;
                    fingerDown_ = true;
                    director->injectWindowTouch(TouchPhase::Began, 0, at);
                }
                break;
            case SDL_MOUSEMOTION:
                // Not checked against the frame: a drag that began inside may leave it, so the
                // point can be negative or beyond the frame's size.
                if (fingerDown_) {
                    director->injectWindowTouch(TouchPhase::Moved, 0,
                                                toFramePixels(event.motion.x, event.motion.y));
                }
                break;
            case SDL_MOUSEBUTTONUP:
                if (event.button.button == SDL_BUTTON_LEFT && fingerDown_) {
                    fingerDown_ = false;
                    director->injectWindowTouch(TouchPhase::Ended, 0,
                                                toFramePixels(event.button.x, event.button.y));
                }
                break;
            default:
                break;
        }
    }
    return true;
}

void SdlWindow::setInBackground(bool background) {
    // A minimised window is the desktop's "application in the background": the game stops its frame loop and
    // its sounds until the window comes back.
    if (background == inBackground_) return;
    // Recorded even when there is no application object, so a change that happens then is not
    // passed on later.
    inBackground_ = background;
    Application* application = Application::getInstance();
    if (!application) return;
    if (background)
        application->applicationDidEnterBackground();
    else
        application->applicationWillEnterForeground();
}

bool SdlWindow::runFrame(double dt) {
    Director* director = Director::getInstance();
    if (!handleEvents() || director->isEnded()) return false;
    const Picture shown = picture();
    renderer_->setPictureArea(shown.x, shown.y, shown.width, shown.height);
    renderer_->setView(director->getFrameScale() * shown.scale, director->getVisibleOrigin());
    renderer_->beginFrame(Color8::black());
    director->setRenderer(renderer_.get());
    director->mainLoop(dt);
    renderer_->endFrame();
    // Asked again because the step itself may have ended the director; the frame is still finished
    // first.
    return !director->isEnded();
}

void SdlWindow::run() {
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    double dt = Director::getInstance()->getAnimationInterval();
    while (runFrame(dt)) {
        const double interval = Director::getInstance()->getAnimationInterval();
        double elapsed = static_cast<double>(SDL_GetPerformanceCounter() - last) / frequency;
        // Without vertical sync the loop sleeps away the rest of the frame.
        if (elapsed < interval) {
            // With an interval of 1/60 s and 5 ms used, 11.67 ms remain and the cast cuts them to
            // 11. The delay may overrun, so the elapsed time is measured again instead of assumed.
            SDL_Delay(static_cast<Uint32>((interval - elapsed) * 1000));
            elapsed = static_cast<double>(SDL_GetPerformanceCounter() - last) / frequency;
        }
        last = SDL_GetPerformanceCounter();
        // A stall (window dragged, debugger) must not make the game jump ahead.
        dt = std::min(elapsed, 0.1);
    }
}

}  // namespace engine
