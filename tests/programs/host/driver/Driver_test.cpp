/*
 * These tests check the driver that plays scripted finger input against an engine running on
 * virtual time. A listener on the scene turns each touch into a text with its position and frame
 * number, so one comparison covers order, place and timing. The rest covers refused input, waiting
 * and running a list of script steps.
 */
#include "programs/host/driver/Driver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/events/EventCustom.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "tests/support/PixelFixture.h"

namespace player {
namespace {

using engine::Point;

// Records what a listener over the whole scene hears, with the frame it came in.
class DriverTest : public testing_support::PixelFixture {
protected:
    void SetUp() override {
        PixelFixture::SetUp();
        auto* listener = engine::EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this](engine::Touch* t, engine::Event*) {
            record("down", t);
            // Claiming the touch is what makes its later moves and its release arrive here.
            return true;
        };
        listener->onTouchMoved = [this](engine::Touch* t, engine::Event*) { record("move", t); };
        listener->onTouchEnded = [this](engine::Touch* t, engine::Event*) { record("up", t); };
        director().getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, scene());
    }

    // Coordinates are cut to whole numbers, and the frame is the director's running total, so it
    // keeps counting across gestures in one test.
    void record(const char* what, engine::Touch* t) {
        heard_.push_back(std::string(what) + " " + std::to_string(static_cast<int>(t->getLocation().x)) +
                         " " + std::to_string(static_cast<int>(t->getLocation().y)) + " @" +
                         std::to_string(director().getTotalFrames()));
    }

    Driver driver_;
    std::string error_;
    std::vector<std::string> heard_;
};

TEST_F(DriverTest, DragMovesTheFingerOncePerFrameAtAnEvenSpeed) {
    // The path is 120 long, so six frames give 20 per frame, and the corner is reached exactly on
    // frame 3.
    ASSERT_TRUE(driver_.drag({{0, 0}, {60, 0}, {60, 60}}, 6, error_)) << error_;
    EXPECT_EQ(heard_,
              (std::vector<std::string>{"down 0 0 @0", "move 20 0 @1", "move 40 0 @2", "move 60 0 @3",
                                        "move 60 20 @4", "move 60 40 @5", "move 60 60 @6", "up 60 60 @6"}));
    // Six frames at 60 per second.
    EXPECT_DOUBLE_EQ(director().getTotalTime(), 0.1);

    heard_.clear();
    // With zero frames the finger jumps to the end and no time passes: all three events carry
    // frame 6.
    ASSERT_TRUE(driver_.drag({{10, 10}, {30, 10}}, 0, error_));
    EXPECT_EQ(heard_, (std::vector<std::string>{"down 10 10 @6", "move 30 10 @6", "up 30 10 @6"}));
}

TEST_F(DriverTest, TapTakesOneFrame) {
    ASSERT_TRUE(driver_.tap({5, 7}, error_));
    EXPECT_EQ(heard_, (std::vector<std::string>{"down 5 7 @0", "up 5 7 @1"}));
}

TEST_F(DriverTest, TheFingerMustBeDownToMoveAndUpToComeDown) {
    EXPECT_FALSE(driver_.move({1, 1}, error_));
    EXPECT_EQ(error_, "no finger is down; put it down with down first");
    EXPECT_FALSE(driver_.up({1, 1}, error_));
    ASSERT_TRUE(driver_.down({1, 1}, error_));
    EXPECT_FALSE(driver_.down({2, 2}, error_));
    EXPECT_EQ(error_, "the finger is already down; lift it with up first");
    // A tap starts with a touch down, so it is refused as well while the finger is down.
    EXPECT_FALSE(driver_.tap({2, 2}, error_));
    EXPECT_TRUE(driver_.up({3, 3}, error_));
    // Refused calls sent nothing to the scene; only the accepted pair was heard.
    EXPECT_EQ(heard_, (std::vector<std::string>{"down 1 1 @0", "up 3 3 @0"}));
}

TEST_F(DriverTest, WaitsAreWholeFramesOfVirtualTime) {
    EXPECT_EQ(Driver::framesFor(1), 60);
    EXPECT_EQ(Driver::framesFor(0.5), 30);
    // Times are rounded to the nearest frame: 0.01 s is 0.6 frames and becomes 1, 0.008 s is 0.48
    // and becomes 0.
    EXPECT_EQ(Driver::framesFor(0.01), 1);
    EXPECT_EQ(Driver::framesFor(0.008), 0);
    int fired = 0;
    scene()->scheduleOnce([&](float) { ++fired; }, 1.0f, "timer");
    // One frame short of the second, so the timer must not have fired yet.
    driver_.runFrames(59);
    EXPECT_EQ(fired, 0);
    driver_.runFrames(1);
    EXPECT_EQ(fired, 1);
}

TEST_F(DriverTest, EventsCarryTheirIntegerAndQuitStopsTheScript) {
    std::vector<int> values;
    director().getEventDispatcher()->addCustomEventListener(
        "kTestEvent", [&](engine::EventCustom* event) { values.push_back(event->getUserDataInt()); });
    std::vector<ScriptStep> steps;
    // Copies the value into the step, because the step runs only later, inside run().
    auto post = [](int value) {
        return [value](Driver& d, std::string&) {
            d.postEvent("kTestEvent", value);
            return true;
        };
    };
    steps.push_back({1, "event kTestEvent -3", post(-3)});
    steps.push_back({2, "quit", [](Driver& d, std::string&) {
                         d.quit();
                         return true;
                     }});
    steps.push_back({3, "event kTestEvent 9", post(9)});
    // Quitting counts as success, so the result is 0, and the third step is never run.
    EXPECT_EQ(driver_.run(steps, "s.txt"), 0);
    EXPECT_EQ(values, std::vector<int>{-3});
}

}  // namespace
}  // namespace player
