#include "engine/backends/sdl/SdlWindow.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/platform/Application.h"
#include "engine/scene/LayerColor.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Point;
using engine::SdlWindow;

// The window on SDL's dummy video driver: a real SDL window and event queue without a display.
class SdlWindowTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        EngineFixture::SetUp();
    }
    void TearDown() override {
        window.reset();
        EngineFixture::TearDown();
        unsetenv("SDL_VIDEODRIVER");
    }
    static void pushMouse(Uint32 type, int x, int y) {
        SDL_Event event{};
        event.type = type;
        if (type == SDL_MOUSEMOTION) {
            event.motion.x = x;
            event.motion.y = y;
            event.motion.state = SDL_BUTTON_LMASK;
        } else {
            event.button.button = SDL_BUTTON_LEFT;
            event.button.x = x;
            event.button.y = y;
        }
        SDL_PushEvent(&event);
    }

    std::unique_ptr<SdlWindow> window;
};

TEST_F(SdlWindowTest, OpensPortraitWithTheFixedWidthDesign) {
    window = SdlWindow::open("test");
    ASSERT_NE(window, nullptr);
    int w = 0, h = 0;
    SDL_GetWindowSize(window->sdlWindow(), &w, &h);
    EXPECT_EQ(w, 405);
    EXPECT_EQ(h, 720);
    EXPECT_EQ(director().getFrameSize(), engine::Size(405, 720));
    EXPECT_NEAR(director().getFrameScale(), 405.0f / 640, 1e-6);
    EXPECT_NEAR(director().getVisibleSize().height, 640.0f * 720 / 405, 0.01);
    EXPECT_TRUE(SDL_GetWindowFlags(window->sdlWindow()) & SDL_WINDOW_RESIZABLE);
}

// The mouse is the finger: a left-button press, drag and release reach touch listeners in design units.
TEST_F(SdlWindowTest, MouseBecomesTouchesInDesignUnits) {
    window = SdlWindow::open("test");
    ASSERT_NE(window, nullptr);
    std::vector<Point> began, moved, ended;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](engine::Touch* t, engine::Event*) {
        began.push_back(t->getLocation());
        return true;
    };
    listener->onTouchMoved = [&](engine::Touch* t, engine::Event*) { moved.push_back(t->getLocation()); };
    listener->onTouchEnded = [&](engine::Touch* t, engine::Event*) { ended.push_back(t->getLocation()); };
    auto* layer = engine::LayerColor::create(engine::Color8(255, 255, 255, 255));
    scene()->addChild(layer);
    director().getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, layer);
    ASSERT_TRUE(window->runFrame(1.0 / 60));

    pushMouse(SDL_MOUSEMOTION, 10, 10);  // no button held: not a touch
    pushMouse(SDL_MOUSEBUTTONDOWN, 0, 720);
    pushMouse(SDL_MOUSEMOTION, 81, 360);
    pushMouse(SDL_MOUSEBUTTONUP, 405, 0);
    ASSERT_TRUE(window->runFrame(1.0 / 60));

    const float unit = 640.0f / 405;
    ASSERT_EQ(began.size(), 1u);
    ASSERT_EQ(moved.size(), 1u);
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_NEAR(began[0].x, 0, 1e-3);
    EXPECT_NEAR(began[0].y, 0, 1e-3);
    EXPECT_NEAR(moved[0].x, 81 * unit, 1e-2);
    EXPECT_NEAR(moved[0].y, 360 * unit, 1e-2);
    EXPECT_NEAR(ended[0].x, 640, 1e-2);
    EXPECT_NEAR(ended[0].y, 720 * unit, 1e-2);
}

TEST_F(SdlWindowTest, ClosingTheWindowOrEndingStopsTheLoop) {
    window = SdlWindow::open("test");
    ASSERT_NE(window, nullptr);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(window->runFrame(1.0 / 60));
    director().end();
    window->run();  // returns at once
    EXPECT_FALSE(window->runFrame(1.0 / 60));
}

// The game is laid out once for the window's first size. A resized window shows that picture scaled to fit
// and centred between two black bars; clicks on the picture reach the same design points as before, clicks on
// a bar are no touches.
TEST_F(SdlWindowTest, AResizedWindowLetterboxesThePictureAndMapsClicksThroughIt) {
    window = SdlWindow::open("test", 405, 720);
    ASSERT_NE(window, nullptr);
    auto* layer = engine::LayerColor::create(engine::Color8(255, 255, 255, 255));
    scene()->addChild(layer);
    std::vector<Point> began;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](engine::Touch* t, engine::Event*) {
        began.push_back(t->getLocation());
        return true;
    };
    director().getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, layer);
    auto pixel = [&](int x, int y) {
        Uint32 value = 0;
        const SDL_Rect one{x, y, 1, 1};
        SDL_RenderReadPixels(window->renderer().sdlRenderer(), &one, SDL_PIXELFORMAT_RGB888, &value, 4);
        return value & 0xffffff;
    };
    constexpr Uint32 kWhite = 0xffffff, kBlack = 0;
    const float unit = 640.0f / 405;  // design units per pixel of the first size

    const struct {
        int width, height;
        // The picture's rectangle in the resized window.
        int x, y, w, h;
    } cases[] = {
        {810, 720, 202, 0, 405, 720},     // wider: bars left and right
        {405, 1440, 0, 360, 405, 720},    // taller: bars above and below
        {300, 900, 0, 183, 300, 533},     // smaller and taller, scale 300/405
        {1215, 1440, 202, 0, 810, 1440},  // larger, scale 2
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        SDL_SetWindowSize(window->sdlWindow(), c.width, c.height);
        ASSERT_TRUE(window->runFrame(1.0 / 60));
        EXPECT_EQ(director().getFrameSize(), engine::Size(405, 720));
        EXPECT_NEAR(director().getVisibleSize().height, 640.0f * 720 / 405, 0.01);

        // Just inside the picture's corners it is white; just outside, on the bars, black.
        EXPECT_EQ(pixel(c.x, c.y), kWhite);
        EXPECT_EQ(pixel(c.x + c.w - 1, c.y + c.h - 1), kWhite);
        if (c.x > 0) {
            EXPECT_EQ(pixel(c.x - 1, c.height / 2), kBlack);
            EXPECT_EQ(pixel(c.x + c.w, c.height / 2), kBlack);
        }
        if (c.y > 0) {
            EXPECT_EQ(pixel(c.width / 2, c.y - 1), kBlack);
            EXPECT_EQ(pixel(c.width / 2, c.y + c.h), kBlack);
        }

        // A click at the picture's point of pixel (81, 180) of the first size, then one on a bar.
        const float scale = static_cast<float>(c.w) / 405;
        began.clear();
        pushMouse(SDL_MOUSEBUTTONDOWN, c.x + static_cast<int>(std::lround(81 * scale)),
                  c.y + static_cast<int>(std::lround(180 * scale)));
        pushMouse(SDL_MOUSEBUTTONUP, c.x, c.y);
        pushMouse(SDL_MOUSEBUTTONDOWN, c.x > 0 ? c.x / 2 : c.width / 2, c.y > 0 ? c.y / 2 : c.height / 2);
        pushMouse(SDL_MOUSEBUTTONUP, c.x, c.y);
        ASSERT_TRUE(window->runFrame(1.0 / 60));
        ASSERT_EQ(began.size(), 1u);
        // Within the rounding of the click to whole pixels of the resized window.
        EXPECT_NEAR(began[0].x, 81 * unit, unit / scale);
        EXPECT_NEAR(began[0].y, (720 - 180) * unit, unit / scale);
    }
}

struct NoticeCounter : engine::Application {
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override { ++background; }
    void applicationWillEnterForeground() override { ++foreground; }
    int background = 0;
    int foreground = 0;
};

TEST_F(SdlWindowTest, MinimisingAndRestoringSendTheApplicationToTheBackgroundAndBack) {
    window = SdlWindow::open("test");
    ASSERT_NE(window, nullptr);
    NoticeCounter application;
    auto push = [&](Uint8 windowEvent) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = windowEvent;
        event.window.windowID = SDL_GetWindowID(window->sdlWindow());
        SDL_PushEvent(&event);
    };
    push(SDL_WINDOWEVENT_MINIMIZED);
    push(SDL_WINDOWEVENT_MINIMIZED);
    ASSERT_TRUE(window->runFrame(1.0 / 60));
    EXPECT_EQ(application.background, 1);
    EXPECT_EQ(application.foreground, 0);
    push(SDL_WINDOWEVENT_RESTORED);
    ASSERT_TRUE(window->runFrame(1.0 / 60));
    EXPECT_EQ(application.background, 1);
    EXPECT_EQ(application.foreground, 1);
}

}  // namespace
