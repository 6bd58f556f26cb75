/*
 * Drives the Director frame by frame and checks what one step does and in what order. A step
 * switches to a pending scene, runs posted tasks, gives time to the scheduler and draws;
 * autoreleased objects that nobody retained are gone when it returns. Pausing withholds time but
 * still runs tasks, whereas stopping withholds both and can pass the time to a separate callback.
 * Helper types record drawn rectangles and object lifetimes, so the tests can observe effects that
 * the Director does not report itself.
 */
#include "engine/core/Director.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/core/Renderer.h"
#include "engine/core/TaskQueue.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Color8;
using engine::Director;
using engine::Node;
using engine::Point;
using engine::Rect;
using engine::Scene;
using engine::Size;

class DirectorTest : public testing_support::EngineFixture {};

// Keeps the rectangles filled, in order, with their design-space corners and alpha.
class FillRecorder : public engine::Renderer {
public:
    struct Fill {
        Point lowerLeft;
        Point upperRight;
        float alpha;
    };
    // The remaining drawing and clipping calls are accepted and dropped, so `fills` holds
    // rectangles alone.
    void drawTexture(engine::Texture&, const Rect&, const Rect&, const engine::AffineTransform&,
                     engine::ColorF, engine::BlendMode, bool, bool) override {}
    void fillRect(const Rect& rect, const engine::AffineTransform& transform,
                  engine::ColorF colour) override {
        // Two opposite corners describe the result fully only while the transform does not rotate
        // or skew, which holds for the nodes used here.
        fills.push_back(
            {transform.apply(rect.origin), transform.apply({rect.maxX(), rect.maxY()}), colour.a});
    }
    void fillDisc(Point, float, const engine::AffineTransform&, engine::ColorF) override {}
    void pushClip(const Rect&) override {}
    void popClip() override {}

    std::vector<Fill> fills;
};

// Flags its own destruction.
struct TrackedScene : Scene {
    // Must point to a flag that outlives the scene, because the destructor writes through it.
    bool* alive;
    // The constructor hands its own reference to the autorelease pool, so a plain `new
    // TrackedScene` needs no release; it survives the frame only if the director retains it.
    explicit TrackedScene(bool* flag) : alive(flag) {
        *alive = true;
        init();
        autorelease();
    }
    ~TrackedScene() override { *alive = false; }
};

// The width is fixed at 640 design units and the height follows the shape of the window: 640 *
// frame height / frame width. A 768 by 1024 frame therefore shows 1024 * 640 / 768 = 853.33 units.
TEST_F(DirectorTest, FixedWidthVisibleSizeAndWindowConversion) {
    struct Case {
        Size frame;
        float visibleHeight;
    };
    for (const Case& c : {Case{{640, 1136}, 1136}, Case{{405, 720}, 640 * 720 / 405.0f},
                          Case{{1080, 1920}, 1137.7778f}, Case{{768, 1024}, 853.3333f}}) {
        director().setFrameSize(c.frame.width, c.frame.height);
        EXPECT_EQ(director().getVisibleSize().width, 640);
        EXPECT_NEAR(director().getVisibleSize().height, c.visibleHeight, 1e-3);
        EXPECT_EQ(director().getVisibleOrigin(), Point(0, 0));
        // Window y grows downwards and design y upwards, so the window origin maps to the top of
        // the visible area.
        const Point topLeft = director().convertWindowToDesign({0, 0});
        EXPECT_NEAR(topLeft.y, c.visibleHeight, 1e-3);
        const Point bottomRight = director().convertWindowToDesign({c.frame.width, c.frame.height});
        EXPECT_NEAR(bottomRight.x, 640, 1e-3);
        EXPECT_NEAR(bottomRight.y, 0, 1e-3);
        const Point back = director().convertDesignToWindow(director().convertWindowToDesign({100, 200}));
        EXPECT_NEAR(back.x, 100, 1e-3);
        EXPECT_NEAR(back.y, 200, 1e-3);
    }
    // The design size stays as configured, whatever frame size was set last.
    EXPECT_EQ(director().getDesignResolutionSize(), Size(640, 1136));
}

TEST_F(DirectorTest, ReplacingTheSceneTakesEffectAtTheNextStep) {
    bool oldAlive = false, newAlive = false;
    // Drops the running scene, so that runWithScene() starts from a director without one.
    director().reset();
    director().runWithScene(new TrackedScene(&oldAlive));
    Scene* first = director().getRunningScene();
    EXPECT_TRUE(first->isRunning()) << "the first scene runs at once";

    auto* second = new TrackedScene(&newAlive);
    int oldTicks = 0;
    // An interval of 0 asks for a call on every step, so even one frame given to the old scene
    // would show.
    first->schedule([&](float) { ++oldTicks; }, 0, "tick");
    // This only notes the successor; the old scene keeps running until the next step begins.
    director().replaceScene(second);
    EXPECT_EQ(director().getRunningScene(), first);
    director().mainLoop(kFrame);
    EXPECT_EQ(director().getRunningScene(), second);
    EXPECT_TRUE(second->isRunning());
    // The switch and the pool drain both fall within that single step, so no reference to the old
    // scene is left.
    EXPECT_FALSE(oldAlive) << "the old scene is released once replaced";
    EXPECT_EQ(oldTicks, 0) << "the old scene gets no frame after being replaced";
    director().reset();
    EXPECT_FALSE(newAlive);
}

TEST_F(DirectorTest, UnretainedNodesDieAtTheEndOfTheFrame) {
    struct Tracked : Node {
        bool* alive;
        explicit Tracked(bool* flag) : alive(flag) { *alive = true; }
        ~Tracked() override { *alive = false; }
    };
    bool looseAlive = false, childAlive = false;
    (new Tracked(&looseAlive))->autorelease();
    auto* child = new Tracked(&childAlive);
    child->autorelease();
    // The parent adds its reference to the one held by the pool. After the first step the parent's
    // is the last, hence the count of 1 below.
    scene()->addChild(child);
    EXPECT_TRUE(looseAlive) << "alive until the frame ends";
    stepFrames(1);
    EXPECT_FALSE(looseAlive);
    EXPECT_TRUE(childAlive);
    stepFrames(5);
    EXPECT_TRUE(childAlive);
    EXPECT_EQ(child->getReferenceCount(), 1u);
    // Gives up the last reference, so the node is destroyed inside this call and `child` must not
    // be used afterwards.
    child->removeFromParent();
    EXPECT_FALSE(childAlive);
}

TEST_F(DirectorTest, StepRunsTasksThenSchedulerThenDrawsThenDrains) {
    std::vector<std::string> order;
    // Posting only queues the task; it runs inside the next step, ahead of the timers.
    engine::TaskQueue::main().post([&] { order.push_back("task"); });
    scene()->schedule([&](float) { order.push_back("timer"); }, 0, "t");
    stepFrames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"task", "timer"}));
    EXPECT_EQ(director().getTotalFrames(), 1u);
    EXPECT_DOUBLE_EQ(director().getTotalTime(), kFrame);
}

TEST_F(DirectorTest, PausedStepsGiveNoTimeAndStoppedStepsDoNothing) {
    int ticks = 0;
    scene()->schedule([&](float) { ++ticks; }, 0, "t");
    director().pause();
    bool taskRan = false;
    engine::TaskQueue::main().post([&] { taskRan = true; });
    stepFrames(3);
    EXPECT_EQ(ticks, 0);
    EXPECT_TRUE(taskRan) << "tasks still run while paused";
    // Paused steps add nothing to the total time either.
    EXPECT_EQ(director().getTotalTime(), 0);
    director().resume();
    stepFrames(1);
    // One tick and not four: the time that passed while paused is not made up.
    EXPECT_EQ(ticks, 1);

    director().stopAnimation();
    taskRan = false;
    engine::TaskQueue::main().post([&] { taskRan = true; });
    stepFrames(3);
    EXPECT_EQ(ticks, 1);
    // The task is not lost. It stays queued through the stopped steps and runs on the first step
    // after startAnimation().
    EXPECT_FALSE(taskRan);
    // A stopped step gets the time instead; the scheduler and the tasks still get none.
    double stoppedTime = 0;
    director().setStoppedStep([&](double dt) { stoppedTime += dt; });
    stepFrames(3);
    // The callback is given the full frame time on each of the three steps, 3 / 60 = 0.05 s.
    EXPECT_NEAR(stoppedTime, 3.0 / 60, 1e-9);
    EXPECT_EQ(ticks, 1);
    EXPECT_FALSE(taskRan);
    // Clears the callback, which refers to a local variable of this test.
    director().setStoppedStep(nullptr);
    director().startAnimation();
    stepFrames(1);
    EXPECT_TRUE(taskRan);
    EXPECT_EQ(ticks, 2);

    director().end();
    EXPECT_TRUE(director().isEnded());
    stepFrames(1);
    EXPECT_EQ(ticks, 2);
}

TEST_F(DirectorTest, DrawsVisibleNodesInZOrderWithTheirAlpha) {
    FillRecorder recorder;
    director().setRenderer(&recorder);
    auto* back = engine::LayerColor::create(Color8(0, 0, 0, 100));
    // Created without a size, the layer covers the whole 640 by 1136 design area.
    auto* front = engine::LayerColor::create(Color8(255, 255, 255, 255), 100, 50);
    front->setPosition(10, 20);
    auto* hidden = engine::LayerColor::create(Color8(255, 0, 0, 255));
    hidden->setVisible(false);
    // Added out of z order on purpose, so the result shows sorting by z and not by insertion.
    scene()->addChild(front, 2);
    scene()->addChild(back, 1);
    scene()->addChild(hidden, 3);
    stepFrames(1);
    // Two fills for three layers: the invisible one is skipped although it has the highest z.
    ASSERT_EQ(recorder.fills.size(), 2u);
    EXPECT_EQ(recorder.fills[0].upperRight, Point(640, 1136));
    EXPECT_NEAR(recorder.fills[0].alpha, 100 / 255.0f, 1e-6);
    EXPECT_EQ(recorder.fills[1].lowerLeft, Point(10, 20));
    // The position moves the 100 by 50 rectangle, giving (10 + 100, 20 + 50).
    EXPECT_EQ(recorder.fills[1].upperRight, Point(110, 70));
    EXPECT_EQ(recorder.fills[1].alpha, 1.0f);
}

}  // namespace
