#pragma once

#include <functional>
#include <string>

namespace engine {

// Bit depths the application asks of its view's rendering context.
struct ContextAttributes {
    int red = 8;
    int green = 8;
    int blue = 8;
    int alpha = 8;
    int depth = 24;
    int stencil = 8;

    bool operator==(const ContextAttributes&) const = default;
};

// The program's application object: the backend (the player's window loop, the headless driver, a test)
// constructs the game's subclass, calls applicationDidFinishLaunching once, then steps the scene runner and
// passes on the background and foreground notices. At most one exists at a time; it is reached through
// getInstance while it lives.
class Application {
public:
    // Opens the view (a window, or an off-screen surface) with a title and context attributes; false when it
    // cannot. Installed by the backend before launching.
    using ViewFactory = std::function<bool(const std::string& title, const ContextAttributes& attributes)>;

    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The living application object, or null.
    static Application* getInstance();

    // Builds the first screen. False when the application cannot start.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    // The view the engine draws into. Without a factory, createView makes a view with no window (headless
    // runs and tests), which always succeeds. A second createView keeps the first view.
    static void setViewFactory(ViewFactory factory);
    static bool hasView();
    static bool createView(const std::string& title, const ContextAttributes& attributes);
    // The attributes the current view was created with.
    static const ContextAttributes& viewAttributes();
    static const std::string& viewTitle();
    // Forgets the view (the backend closed it; tests).
    static void resetView();
};

}  // namespace engine
