#pragma once

#include <memory>
#include <string>

#include "engine/backends/sdl/SdlRenderer.h"

struct SDL_Window;

namespace engine {

// The desktop player's window: portrait, resizable, showing the running scene with the fixed-width design
// resolution of 640 × 1136 (scale = window width / 640), the mouse as the finger (left button down, drag,
// up), 60 frames per second. Main thread only.
//
// The screen the game is laid out for is the window's size at opening, as a phone's screen is fixed. A
// resized window shows that screen scaled to fit and centred, with black bars on two opposite sides when
// the aspect ratio differs; the mouse is mapped back through the same scale, and a press on a bar is no
// touch.
class SdlWindow {
public:
    static constexpr int kDefaultWidth = 405;
    static constexpr int kDefaultHeight = 720;

    // Opens the window, installs the SDL picture decoder and font provider and sets the director's design
    // resolution and frame size. Null, with one "error!" log line, when SDL cannot open a window.
    static std::unique_ptr<SdlWindow> open(const std::string& title, int width = kDefaultWidth,
                                           int height = kDefaultHeight);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Runs frames until the window closes or the director ends.
    void run();
    // One frame: input, a main loop step of dt seconds, drawing. False once the window was closed or the
    // director ended.
    bool runFrame(double dt);

    SdlRenderer& renderer() { return *renderer_; }
    SDL_Window* sdlWindow() const { return window_; }

private:
    SdlWindow(SDL_Window* window, std::unique_ptr<SdlRenderer> renderer);
    // False when the window was asked to close.
    bool handleEvents();
    // Passes a change between minimised and shown on to the application object, once per change.
    void setInBackground(bool background);
    // Where the director's frame shows in the renderer's output: output pixels, origin top left; `scale`
    // output pixels per frame pixel.
    struct Picture {
        int x, y, width, height;
        float scale;
    };
    Picture picture() const;
    // A window point (SDL mouse coordinates) in frame pixels.
    Point toFramePixels(int x, int y) const;
    bool insideFrame(Point framePixels) const;

    SDL_Window* window_;
    std::unique_ptr<SdlRenderer> renderer_;
    bool fingerDown_ = false;
    bool inBackground_ = false;
};

}  // namespace engine
