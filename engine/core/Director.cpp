/*
 * Runs the program frame by frame: mainLoop() enters a waiting scene, runs queued tasks, advances
 * the scheduler, draws the running scene and drains the autorelease pool. replaceScene() only
 * stores the next scene until a frame starts, so a scene that replaces itself during an update is
 * not torn down midway. Touches go straight to the event dispatcher, window positions being
 * converted to design coordinates first.
 */
#include "engine/core/Director.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Fail.h"
#include "engine/base/Log.h"
#include "engine/core/Renderer.h"
#include "engine/core/TaskQueue.h"
#include "engine/scene/Scene.h"

namespace engine {

Director* Director::getInstance() {
    // Never destroyed: nodes that outlive static destruction still reach a valid scheduler and dispatcher.
    static Director* instance = new Director();
    return instance;
}

Director::Director() {
    // Actions advance as a scheduler entry, so pausing, which skips the scheduler, stops them too.
    scheduler_.scheduleUpdate(&actionManager_, Scheduler::kSystemPriority, false,
                              [this](double dt) { actionManager_.update(dt); });
}

void Director::runWithScene(Scene* scene) {
    FAIL_COND_RETURN_VOID(scene == nullptr, "error! runWithScene: the scene is null");
    if (runningScene_ != nullptr) {
        replaceScene(scene);
        return;
    }
    nextScene_ = scene;
    setNextScene();
}

void Director::replaceScene(Scene* scene) {
    FAIL_COND_RETURN_VOID(scene == nullptr, "error! replaceScene: the scene is null");
    // A second call before the switch overwrites the first: the last scene asked for wins.
    nextScene_ = scene;
}

void Director::setNextScene() {
    // Emptied before the callbacks run, so a replaceScene() made from onEnter() is kept for the
    // next frame.
    RefPtr<Scene> next = std::move(nextScene_);
    if (next == runningScene_) return;
    exitRunningScene();
    runningScene_ = next;
    next->onEnter();
    next->onEnterTransitionDidFinish();
}

void Director::exitRunningScene() {
    if (runningScene_ == nullptr) return;
    // The local handle keeps the scene alive through its exit callbacks and cleanup.
    RefPtr<Scene> old = std::move(runningScene_);
    old->onExitTransitionDidStart();
    old->onExit();
    old->cleanup();
}

void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy) {
    FAIL_COND_RETURN_VOID(width <= 0 || height <= 0, "error! setDesignResolutionSize: %f x %f is not a size",
                          width, height);
    designSize_ = Size(width, height);
}

void Director::setFrameSize(float pixelWidth, float pixelHeight) {
    FAIL_COND_RETURN_VOID(pixelWidth <= 0 || pixelHeight <= 0, "error! setFrameSize: %f x %f is not a size",
                          pixelWidth, pixelHeight);
    frameSize_ = Size(pixelWidth, pixelHeight);
}

Size Director::getVisibleSize() const {
    // Width is fixed and height follows the window's shape: design width 640 in a 1280 x 1920
    // window gives 640 * 1920 / 1280 = 960.
    return {designSize_.width, designSize_.width * frameSize_.height / frameSize_.width};
}

float Director::getFrameScale() const {
    return frameSize_.width / designSize_.width;
}

Point Director::convertWindowToDesign(Point windowPoint) const {
    const float scale = getFrameScale();
    // Window y runs down and design y up, hence the flip: in that window the scale is 2, so (200,
    // 300) becomes (100, 960 - 150) = (100, 810).
    return {windowPoint.x / scale, getVisibleSize().height - windowPoint.y / scale};
}

Point Director::convertDesignToWindow(Point designPoint) const {
    const float scale = getFrameScale();
    return {designPoint.x * scale, (getVisibleSize().height - designPoint.y) * scale};
}

void Director::mainLoop(double dt) {
    if (ended_) return;
    if (!animating_) {
        if (!stoppedStep_) return;
        stoppedStep_(dt);
        AutoreleasePool::current().drain();
        return;
    }
    if (nextScene_ != nullptr) setNextScene();
    TaskQueue::main().runPending();
    deltaTime_ = dt;
    // While paused, tasks still run and the frame is still counted and drawn.
    if (!paused_) {
        scheduler_.update(dt);
        totalTime_ += dt;
    }
    ++totalFrames_;
    drawScene();
    AutoreleasePool::current().drain();
}

void Director::drawScene() {
    if (renderer_ == nullptr || runningScene_ == nullptr) return;
    runningScene_->visit(*renderer_, AffineTransform::identity(), 1.0f);
}

void Director::injectTouch(TouchPhase phase, int id, Point designPoint) {
    eventDispatcher_.dispatchTouch(phase, id, designPoint);
}

void Director::injectWindowTouch(TouchPhase phase, int id, Point windowPoint) {
    injectTouch(phase, id, convertWindowToDesign(windowPoint));
}

void Director::reset() {
    nextScene_ = nullptr;
    // The scene exits before the scheduler, actions and dispatcher are cleared, so its exit
    // callbacks still find them in place.
    exitRunningScene();
    scheduler_.unscheduleAll();
    actionManager_.removeAllActions();
    eventDispatcher_.reset();
    renderer_ = nullptr;
    designSize_ = Size(640, 1136);
    frameSize_ = Size(640, 1136);
    animationInterval_ = 1.0 / 60.0;
    paused_ = false;
    animating_ = true;
    stoppedStep_ = nullptr;
    ended_ = false;
    totalTime_ = 0;
    deltaTime_ = 0;
    totalFrames_ = 0;
    AutoreleasePool::current().drain();
}

}  // namespace engine
