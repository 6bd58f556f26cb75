#include "engine/backends/headless/HeadlessBackend.h"

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::HeadlessBackend;
using engine::Point;
using engine::Size;

class HeadlessBackendTest : public testing_support::EngineFixture {};

// The frame size sets the fixed-width layout a window of that size would have: 640 design units across, the
// visible height from the frame's aspect ratio, the origin at the bottom left.
TEST_F(HeadlessBackendTest, FrameSizeSetsTheFixedWidthLayout) {
    struct Case {
        int width, height;
        float visibleHeight;
    };
    for (const Case& c :
         {Case{640, 1136, 1136}, Case{405, 720, 640.0f * 720 / 405}, Case{1080, 1920, 1137.78f}}) {
        ASSERT_TRUE(HeadlessBackend::init(c.width, c.height));
        EXPECT_EQ(director().getFrameSize(), Size(c.width, c.height));
        EXPECT_EQ(director().getVisibleSize().width, 640) << c.width;
        EXPECT_NEAR(director().getVisibleSize().height, c.visibleHeight, 0.01) << c.width;
        EXPECT_FLOAT_EQ(director().getFrameScale(), c.width / 640.0f);
        const Point topRight = director().convertDesignToWindow({640, c.visibleHeight});
        EXPECT_NEAR(topRight.x, c.width, 0.01);
        EXPECT_NEAR(topRight.y, 0, 0.01);
    }
}

TEST_F(HeadlessBackendTest, RefusesASizeThatIsNotPositive) {
    for (const Size size : {Size(0, 720), Size(405, 0), Size(-1, -1)}) {
        engine::LogCapture log;
        EXPECT_FALSE(HeadlessBackend::init(static_cast<int>(size.width), static_cast<int>(size.height)));
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.countPrefix("error! headless frame size"), 1u) << log.lines()[0];
        EXPECT_EQ(director().getFrameSize(), Size(640, 1136));
    }
}

// Time moves only by the steps handed in: a one-second timer fires on the step that reaches one second.
TEST_F(HeadlessBackendTest, StepsOnTheVirtualClock) {
    ASSERT_TRUE(HeadlessBackend::init(405, 720));
    int fired = 0;
    scene()->schedule([&fired](float) { ++fired; }, 1.0f, "tick");
    for (int i = 0; i < 3; ++i)
        HeadlessBackend::step(0.25);
    EXPECT_EQ(fired, 0);
    HeadlessBackend::step(0.25);
    EXPECT_EQ(fired, 1);
    EXPECT_NEAR(director().getTotalTime(), 1.0, 1e-9);
}

}  // namespace
