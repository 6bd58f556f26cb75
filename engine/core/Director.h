#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "engine/actions/ActionManager.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/core/Scheduler.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Scene.h"

namespace engine {

class Renderer;

// How the design resolution meets the screen. Fixed width: the whole design width is always visible and the
// visible height follows the screen's aspect ratio.
enum class ResolutionPolicy { FixedWidth };

// The scene runner: one running scene, the design resolution, the frame loop's state and the one main loop
// step. A program-wide singleton that is never destroyed (nodes hold its scheduler, action manager and
// dispatcher).
//
// Time is virtual: it advances only by the dt handed to mainLoop. The desktop backend passes measured frame
// times; the headless backend and tests pass exact amounts.
class Director {
public:
    static Director* getInstance();

    // Runs the first scene at once (it enters now). With a scene already running it acts like replaceScene.
    void runWithScene(Scene* scene);
    // The running scene is replaced at the start of the next main loop step: the old one exits and is cleaned
    // up and released, the new one enters, and that step runs and draws the new one. The last call before the
    // step wins.
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return runningScene_.get(); }

    // Design resolution and screen. Until a frame size is set, the frame is the design size.
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    Size getDesignResolutionSize() const { return designSize_; }
    // The screen's size in pixels.
    void setFrameSize(float pixelWidth, float pixelHeight);
    Size getFrameSize() const { return frameSize_; }
    // (design width, design width × frame height / frame width).
    Size getVisibleSize() const;
    Point getVisibleOrigin() const { return Point(); }
    Size getWinSize() const { return getVisibleSize(); }
    // Pixels per design unit.
    float getFrameScale() const;
    // Window pixels (origin top left, y down) to design units (origin bottom left, y up), and back.
    Point convertWindowToDesign(Point windowPoint) const;
    Point convertDesignToWindow(Point designPoint) const;

    // Frame loop. The interval is what the backend aims for (and the headless backend steps by): 1/60 s
    // default.
    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    double getAnimationInterval() const { return animationInterval_; }
    // Paused: steps still run tasks and draw, but the scheduler (timers, updates, actions) receives no time.
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool isPaused() const { return paused_; }
    // Stopped: steps do nothing at all until started again (the application is in the background).
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    // What a step does while stopped, then drains the autorelease pool: nothing when empty (the default).
    // A screen that covers the stopped application (the desktop stand-in of another application's screen)
    // runs its own time and drawing through it, with the frozen scene below.
    void setStoppedStep(std::function<void(double dt)> step) { stoppedStep_ = std::move(step); }
    // Asks the program to end; its loop reads isEnded and stops calling mainLoop (which then does nothing).
    void end() { ended_ = true; }
    bool isEnded() const { return ended_; }

    // One frame: switch to a pending scene; run the main-thread tasks; advance the scheduler by dt (timers,
    // per-frame updates, actions); draw the running scene through the renderer, if one is installed; drain
    // the autorelease pool.
    void mainLoop(double dt);
    // Draws the running scene now; nothing without a renderer or a scene.
    void drawScene();

    // The backend's renderer (not owned); null: no drawing.
    void setRenderer(Renderer* renderer) { renderer_ = renderer; }
    Renderer* getRenderer() const { return renderer_; }

    Scheduler* getScheduler() { return &scheduler_; }
    ActionManager* getActionManager() { return &actionManager_; }
    EventDispatcher* getEventDispatcher() { return &eventDispatcher_; }

    // Virtual time handed to the scheduler so far (paused steps excluded), in seconds.
    double getTotalTime() const { return totalTime_; }
    uint64_t getTotalFrames() const { return totalFrames_; }
    // The dt of the last step.
    double getDeltaTime() const { return deltaTime_; }

    // Touch input. Design points go straight to the dispatcher; window points are converted first.
    void injectTouch(TouchPhase phase, int id, Point designPoint);
    void injectWindowTouch(TouchPhase phase, int id, Point windowPoint);

    // Back to the state of a fresh program: no scene (the running one exits and is released), nothing
    // scheduled, no actions, no listeners, dispatcher on, not paused or stopped or ended, no stopped step,
    // times zero, design and frame size 640 × 1136, no renderer; then drains the autorelease pool. For tests
    // and tools.
    void reset();

private:
    Director();
    void setNextScene();
    void exitRunningScene();

    Scheduler scheduler_;
    ActionManager actionManager_;
    EventDispatcher eventDispatcher_;
    RefPtr<Scene> runningScene_;
    RefPtr<Scene> nextScene_;
    Renderer* renderer_ = nullptr;
    std::function<void(double)> stoppedStep_;
    Size designSize_{640, 1136};
    Size frameSize_{640, 1136};
    double animationInterval_ = 1.0 / 60.0;
    bool paused_ = false;
    bool animating_ = true;
    bool ended_ = false;
    double totalTime_ = 0;
    double deltaTime_ = 0;
    uint64_t totalFrames_ = 0;
};

}  // namespace engine
