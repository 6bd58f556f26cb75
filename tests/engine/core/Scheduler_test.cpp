/*
 * Checks when timers and per-frame updates fire, by stepping the engine in sixtieths of a second
 * and counting calls. Timers belong to a target and a key, and scheduling the same pair again
 * restarts the count. Updates run by priority before the timers of that frame, and targets that
 * are paused or not yet running receive no time. Several tests change the schedule from inside a
 * callback, where a removal counts at once and an addition waits for the next frame.
 */
#include "engine/core/Scheduler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Node;
using engine::Scheduler;

class SchedulerTest : public testing_support::EngineFixture {
protected:
    // The base set-up has to come first because it provides the scene. The node is attached to it
    // since a node outside a running scene gets no time.
    void SetUp() override {
        EngineFixture::SetUp();
        node = Node::create();
        scene()->addChild(node);
    }

    // Frame numbers (1-based, counted from the first step after this call) at which `fires` grew.
    std::vector<int> firingFrames(const int& fires, int frames) {
        std::vector<int> result;
        for (int frame = 1; frame <= frames; ++frame) {
            const int before = fires;
            stepFrames(1);
            for (int i = before; i < fires; ++i)
                result.push_back(frame);
        }
        return result;
    }

    Node* node = nullptr;
};

// Sixty steps of 1/60 s make one interval. Over ten intervals the rounding error of the summed
// steps must not push a firing into the next frame.
TEST_F(SchedulerTest, OneSecondTimerFiresTenTimesInSixHundredSixtiethSteps) {
    int fires = 0;
    node->schedule([&](float) { ++fires; }, 1.0f, "clock");
    EXPECT_EQ(firingFrames(fires, 600), (std::vector<int>{60, 120, 180, 240, 300, 360, 420, 480, 540, 600}));
}

TEST_F(SchedulerTest, ReschedulingCountsAFullIntervalFromTheRestart) {
    int fires = 0;
    auto tick = [&](float) { ++fires; };
    node->schedule(tick, 1.0f, "clock");
    stepFrames(30);
    node->schedule(tick, 1.0f, "clock");
    // Counting starts at the second schedule() call. Had the first 30 frames been kept, the timer
    // would have fired at frame 30.
    EXPECT_EQ(firingFrames(fires, 150), (std::vector<int>{60, 120}));

    // Restarting every 0.9 s, the way a cancelled dialog restarts the level clock, never lets it fire.
    fires = 0;
    for (int restart = 0; restart < 10; ++restart) {
        node->unschedule("clock");
        node->schedule(tick, 1.0f, "clock");
        // 54 frames are 0.9 s, just short of the interval, so 9 s pass in total without a firing.
        stepFrames(54);
    }
    EXPECT_EQ(fires, 0);
    EXPECT_EQ(scene()->getScheduler()->timerCount(), 1u);
}

TEST_F(SchedulerTest, RepeatDelayAndOnce) {
    int repeated = 0, once = 0, nextFrame = 0;
    // Interval 0.5 s, 2 repeats, delay 1 s: one firing at frame 60 and the two repeats at frames
    // 90 and 120.
    node->schedule([&](float) { ++repeated; }, 0.5f, 2, 1.0f, "repeat");
    node->scheduleOnce([&](float) { ++once; }, 1.0f, "once");
    node->scheduleOnce([&](float) { ++nextFrame; }, 0, "soon");

    // Stepping five frames shows both that a zero delay fires on the very next frame and that it
    // does not fire again.
    EXPECT_EQ(firingFrames(nextFrame, 5), (std::vector<int>{1}));
    stepFrames(54);  // 59 frames so far
    EXPECT_EQ(once, 0);
    EXPECT_EQ(repeated, 0);
    stepFrames(1);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(repeated, 1) << "first firing after the delay";
    EXPECT_EQ(firingFrames(repeated, 120), (std::vector<int>{30, 60}))
        << "then every 0.5 s, 3 firings in all";
    // A timer that has used up its firings removes itself.
    EXPECT_FALSE(node->isScheduled("repeat"));
    EXPECT_FALSE(node->isScheduled("once"));
}

TEST_F(SchedulerTest, OneLongStepFiresEveryElapsedPeriodAndKeepsTheSurplus) {
    int fires = 0;
    node->schedule([&](float) { ++fires; }, 1.0f, "clock");
    // 2.5 s hold two whole periods, and the remaining 0.5 s is carried over, so the next half
    // second completes the third.
    director().mainLoop(2.5);
    EXPECT_EQ(fires, 2);
    director().mainLoop(0.5);
    EXPECT_EQ(fires, 3);
}

TEST_F(SchedulerTest, UpdatesRunByPriorityThenInsertionBeforeTimers) {
    std::vector<std::string> order;
    Scheduler* scheduler = scene()->getScheduler();
    // Only the addresses serve as target identities; the values are neither set nor read.
    int a, b, c, d;
    scheduler->scheduleUpdate(&a, 5, false, [&](float) { order.push_back("a5"); });
    scheduler->scheduleUpdate(&b, -1, false, [&](float) { order.push_back("b-1"); });
    scheduler->scheduleUpdate(&c, 5, false, [&](float) { order.push_back("c5"); });
    scheduler->scheduleUpdate(&d, 0, false, [&](float) { order.push_back("d0"); });
    scheduler->schedule([&](float) { order.push_back("timer"); }, &a, 0, false, "t");
    stepFrames(1);
    // Lower priorities go first, equal ones keep their insertion order, and the timer comes last
    // although its target's update is not the last one.
    EXPECT_EQ(order, (std::vector<std::string>{"b-1", "d0", "a5", "c5", "timer"}));
    for (const void* target : {&a, &b, &c, &d})
        scheduler->unscheduleAllForTarget(target);
}

TEST_F(SchedulerTest, NodeUpdateReceivesTheFrameTime) {
    struct Counter : Node {
        double total = 0;
        void update(float dt) override { total += dt; }
    };
    engine::RefPtr<Counter> counter = new Counter();
    counter->release();  // the handle holds the only reference
    counter->scheduleUpdate();
    // The update is already registered, but these three frames must not be added to the total.
    stepFrames(3);
    EXPECT_EQ(counter->total, 0) << "waits until the node runs";
    scene()->addChild(counter);
    stepFrames(60);
    // The frame time arrives as a float, so sixty of them add up to one second only approximately.
    EXPECT_NEAR(counter->total, 1.0, 1e-5);
    counter->unscheduleUpdate();
    stepFrames(10);
    EXPECT_NEAR(counter->total, 1.0, 1e-5);
}

TEST_F(SchedulerTest, ChangesDuringAnUpdateTakeEffectSafely) {
    int first = 0, second = 0, added = 0, self = 0;
    // Registered before "second" with the same interval, so in frame 30 this callback runs first
    // and can cancel the other one.
    node->schedule(
        [&](float) {
            ++first;
            node->unschedule("second");  // due in this same frame: must not run
            node->schedule([&](float) { ++added; }, 0, "added");
        },
        0.5f, "first");
    node->schedule([&](float) { ++second; }, 0.5f, "second");
    node->schedule(
        [&](float) {
            ++self;
            // Restarting itself from its own callback: the next firing is a full interval later.
            node->unschedule("self");
            // The callback still uses its captures after unscheduling itself, so it has to stay
            // alive until it returns even though its timer is gone.
            node->schedule([&](float) { ++self; }, 0.5f, "self");
        },
        0.5f, "self");
    stepFrames(30);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(added, 0) << "scheduled during the frame, first runs on the next";
    EXPECT_EQ(self, 1);
    stepFrames(1);
    EXPECT_EQ(added, 1);
    // The restart in frame 30 is due in frame 60; 31 frames have already run, which leaves 29.
    EXPECT_EQ(firingFrames(self, 40), (std::vector<int>{29})) << "30 frames after the restart in frame 30";
}

TEST_F(SchedulerTest, PausedTargetsReceiveNoTime) {
    int fires = 0;
    node->schedule([&](float) { ++fires; }, 1.0f, "clock");
    stepFrames(30);
    node->pause();
    EXPECT_TRUE(node->getScheduler()->isTargetPaused(node));
    stepFrames(120);
    EXPECT_EQ(fires, 0);
    node->resume();
    // The 30 frames before the pause are kept and the 120 paused ones are not counted, so 30 more
    // complete the second.
    EXPECT_EQ(firingFrames(fires, 60), (std::vector<int>{30}));
}

}  // namespace
