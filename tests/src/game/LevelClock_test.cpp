/*
 * Steps simulated time over a countdown and checks when it ticks, stops, waits and ends. The clock
 * schedules itself on a node of the running scene and calls a handler once a second; the handler
 * here calls tick(), which lowers the seconds left and reports the run-out. A clock gets its limit
 * from reset() and needs start() to run; after running out or finish() only another reset() makes
 * it startable. Many waits are 0.05 s longer than whole seconds so that readings do not fall on a
 * tick.
 */
#include "game/LevelClock.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "tests/support/EngineFixture.h"

namespace game {
namespace {

// A clock on a node of the running scene, whose handler counts the seconds the way the level screen does.
class LevelClockTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        owner = engine::Node::create();
        scene()->addChild(owner);
        // The handler uses the clock member it is being stored in, which works because it first
        // runs on a tick, after the assignment.
        clock = std::make_unique<LevelClock>(owner, [this](float) {
            ++seconds;
            if (clock->tick()) ++runOuts;
        });
    }
    void TearDown() override {
        // The clock goes first, while the scene and the owner it is scheduled on still exist.
        clock.reset();
        EngineFixture::TearDown();
    }

    engine::Node* owner = nullptr;
    std::unique_ptr<LevelClock> clock;
    int seconds = 0;
    int runOuts = 0;
};

TEST_F(LevelClockTest, CountsDownOnceASecondAndRunsOutAtZero) {
    EXPECT_EQ(clock->leftSeconds(), 0) << "no limit yet";
    EXPECT_EQ(clock->totalSeconds(), 0);
    EXPECT_EQ(clock->fractionLeft(), 0.0f);
    clock->reset(12);
    EXPECT_EQ(clock->totalSeconds(), 12);
    EXPECT_EQ(clock->leftSeconds(), 12);
    EXPECT_FALSE(clock->isRunning()) << "a reset does not start it";
    clock->start();
    EXPECT_TRUE(owner->isScheduled(LevelClock::kTickKey));
    // Just short of a second, then 0.1 more: the first tick falls between the two readings. Four
    // more seconds make five ticks, 12 - 5 = 7.
    step(0.95);
    EXPECT_EQ(seconds, 0);
    step(0.1);
    EXPECT_EQ(clock->leftSeconds(), 11);
    step(4.0);
    EXPECT_EQ(clock->leftSeconds(), 7);
    EXPECT_FLOAT_EQ(clock->fractionLeft(), 7.0f / 12);

    step(7.0);
    EXPECT_EQ(clock->leftSeconds(), 0);
    EXPECT_EQ(runOuts, 1);
    EXPECT_TRUE(clock->ranOut());
    EXPECT_TRUE(clock->isOver());
    EXPECT_FALSE(clock->isRunning());
    clock->start();
    step(3.0);
    EXPECT_EQ(seconds, 12) << "nothing starts a clock that ran out";
    EXPECT_EQ(clock->leftSeconds(), 0);

    clock->reset(6);
    EXPECT_FALSE(clock->isOver());
    clock->start();
    step(1.05);
    EXPECT_EQ(clock->leftSeconds(), 5);
}

TEST_F(LevelClockTest, RestartingOrHoldingNeverSpeedsItUp) {
    clock->reset(24);
    clock->start();
    step(2.0);
    EXPECT_EQ(clock->leftSeconds(), 22);
    // Half a second is under way when start() is called again, and that half is dropped: 0.9 later
    // there is still no tick, and at 1.05 it has come.
    step(0.5);
    clock->start();
    step(0.9);
    EXPECT_EQ(clock->leftSeconds(), 22) << "the next second comes a full second after a restart";
    step(0.15);
    EXPECT_EQ(clock->leftSeconds(), 21);

    clock->stop();
    EXPECT_FALSE(clock->isRunning());
    step(3.0);
    EXPECT_EQ(clock->leftSeconds(), 21);
    clock->start();
    step(1.05);
    EXPECT_EQ(clock->leftSeconds(), 20);
}

TEST_F(LevelClockTest, ASolvedBoardStopsItForGood) {
    clock->reset(18);
    clock->start();
    step(2.05);
    clock->finish();
    EXPECT_TRUE(clock->isOver());
    EXPECT_FALSE(clock->ranOut());
    clock->start();
    EXPECT_FALSE(clock->isRunning());
    step(3.0);
    // Two ticks came before finish(), 18 - 2 = 16, and the three seconds after it took nothing.
    EXPECT_EQ(clock->leftSeconds(), 16);
    EXPECT_FLOAT_EQ(clock->fractionLeft(), 16.0f / 18);
}

TEST_F(LevelClockTest, WaitsForTheFirstTouchUntilStarted) {
    clock->reset(6);
    clock->start();
    clock->waitForTouch();
    EXPECT_TRUE(clock->waitsForTouch());
    EXPECT_FALSE(clock->isRunning());
    step(2.0);
    EXPECT_EQ(clock->leftSeconds(), 6);
    clock->start();
    EXPECT_FALSE(clock->waitsForTouch());
    step(1.05);
    EXPECT_EQ(clock->leftSeconds(), 5);
    clock->waitForTouch();
    clock->finish();
    EXPECT_FALSE(clock->waitsForTouch()) << "a solved board waits for nothing";
}

// The seconds are the owner's: off the running scene they pause, and a clock that goes leaves no schedule.
TEST_F(LevelClockTest, TicksOnlyWhileItsOwnerRunsAndLeavesNothingBehind) {
    clock->reset(12);
    clock->start();
    // Keeps the node alive while it has no parent; otherwise the removal could free it.
    engine::RefPtr<engine::Node> held(owner);
    // Passing false leaves the node's schedules in place, so the ticks can go on once it is back
    // in the scene.
    owner->removeFromParentAndCleanup(false);
    step(3.0);
    EXPECT_EQ(seconds, 0);
    scene()->addChild(owner);
    step(1.05);
    EXPECT_EQ(seconds, 1);

    clock.reset();
    EXPECT_FALSE(owner->isScheduled(LevelClock::kTickKey));
    step(2.0);
    EXPECT_EQ(seconds, 1);
}

}  // namespace
}  // namespace game
