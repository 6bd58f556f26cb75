/*
 * Checks when the engine's actions finish and which values they leave, by running them on a node
 * in the fixture's scene and stepping whole frames. The expected counts rest on 60 frames per
 * second. Callbacks set flags or counters, and frameWhen turns a flag into the frame number in
 * which it was set. Halfway values are mostly compared with a tolerance, while many end values
 * must match exactly, since an action has to land on its target.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::CallFunc;
using engine::DelayTime;
using engine::Node;
using engine::Point;
using engine::Sequence;

class ActionsTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        // The base set-up comes first because scene() is used just below.
        EngineFixture::SetUp();
        node = Node::create();
        scene()->addChild(node);
    }

    // Steps frame by frame until `flag` is set; returns the frame (1-based), or 0 if it never was.
    int frameWhen(const bool& flag, int limit = 600) {
        // The count starts anew with each call, so frames stepped earlier in a test are not
        // included. The flag is taken by reference, which lets the loop see the callback's write.
        for (int frame = 1; frame <= limit; ++frame) {
            stepFrames(1);
            if (flag) return frame;
        }
        return 0;
    }

    // A plain pointer: the scene keeps the node alive, so a test that removes the node must not
    // use this afterwards.
    Node* node = nullptr;
};

void expectNear(Point actual, Point expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << "x";
    EXPECT_NEAR(actual.y, expected.y, tolerance) << "y";
}

TEST_F(ActionsTest, SequenceCallsBackInTheFrameInWhichItsMoveEnds) {
    bool called = false;
    Point positionAtCall;
    node->runAction(Sequence::create(engine::MoveTo::create(0.3f, {90.3f, 17.1f}), CallFunc::create([&] {
                                         called = true;
                                         positionAtCall = node->getPosition();
                                     })));
    // 0.3 s at 60 frames per second is 18 frames; the callback gets no extra frame after the move.
    EXPECT_EQ(frameWhen(called), 18);
    EXPECT_EQ(positionAtCall, Point(90.3f, 17.1f)) << "the move has landed exactly";
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, FiniteActionsEndExactlyAtTheirDuration) {
    struct Case {
        const char* name;
        float duration;
        int frames;
    };
    // A duration between two frames ends in the later one: 0.06 s is 3.6 frames and so takes 4.
    for (const Case& c : {Case{"one frame", 1 / 60.0f, 1}, Case{"0.06 s", 0.06f, 4}, Case{"0.5 s", 0.5f, 30},
                          Case{"1 s", 1.0f, 60}, Case{"36 s", 36.0f, 2160}}) {
        bool done = false;
        node->runAction(
            Sequence::create(DelayTime::create(c.duration), CallFunc::create([&] { done = true; })));
        // The longest case needs 2160 frames, more than frameWhen's default limit of 600.
        EXPECT_EQ(frameWhen(done, 3000), c.frames) << c.name;
    }
}

TEST_F(ActionsTest, IntervalActionsInterpolateAndLandOnTheirEnd) {
    node->setPosition(100, 100);
    node->runAction(engine::MoveBy::create(1, {60, -30}));
    node->runAction(engine::ScaleTo::create(1, 3));
    node->runAction(engine::RotateBy::create(1, 90));
    node->runAction(engine::FadeTo::create(1, 0));
    // Half of each 1 s action: the move adds (30, -15), the scale is midway between 1 and 3, and
    // opacity 127.5 is expected as 128.
    stepFrames(30);
    expectNear(node->getPosition(), {130, 85});
    EXPECT_NEAR(node->getScale(), 2, 1e-4);
    EXPECT_NEAR(node->getRotation(), 45, 1e-3);
    EXPECT_EQ(node->getOpacity(), 128);
    stepFrames(30);
    expectNear(node->getPosition(), {160, 70});
    EXPECT_EQ(node->getScaleX(), 3);
    EXPECT_EQ(node->getScaleY(), 3);
    EXPECT_NEAR(node->getRotation(), 90, 1e-4);
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, ScaleByFadeInAndRotateToTheShortWay) {
    node->setScale(2, 4);
    node->setOpacity(0);
    node->setRotation(350);
    node->runAction(engine::ScaleBy::create(0.5f, 0.5f));
    node->runAction(engine::FadeIn::create(0.5f));
    node->runAction(engine::RotateTo::create(0.5f, 10));
    stepFrames(15);
    // From 350 the short way to 10 is +20, so halfway is 360. At the end the rotation must read
    // 10, not 370.
    EXPECT_NEAR(node->getRotation(), 360, 1e-3) << "turns +20, not −340";
    stepFrames(15);
    // ScaleBy multiplies each axis on its own: (2, 4) times 0.5 gives (1, 2).
    EXPECT_EQ(node->getScaleX(), 1);
    EXPECT_EQ(node->getScaleY(), 2);
    EXPECT_EQ(node->getOpacity(), 255);
    EXPECT_EQ(node->getRotation(), 10);
    node->runAction(engine::FadeOut::create(0.1f));
    stepFrames(6);
    EXPECT_EQ(node->getOpacity(), 0);
}

TEST_F(ActionsTest, CubicBezierFollowsItsCurve) {
    node->setPosition(100, 100);
    // The two control points come first, then the end point; the node's position at the start
    // serves as P0.
    const engine::BezierConfig config{{300, 100}, {400, 500}, {500, 500}};
    node->runAction(engine::BezierTo::create(2, config));
    // One second of two is t = 0.5, where the formula gives (337.5, 300).
    stepFrames(60);
    // B(0.5) = (P0 + 3·P1 + 3·P2 + P3) / 8
    expectNear(node->getPosition(), {(100 + 900 + 1200 + 500) / 8.0f, (100 + 300 + 1500 + 500) / 8.0f});
    stepFrames(60);
    EXPECT_EQ(node->getPosition(), Point(500, 500));

    // Here the points are offsets from the start, so (-500, -500) leads from (500, 500) back to
    // the origin.
    node->runAction(engine::BezierBy::create(1, {{10, 0}, {20, 0}, {-500, -500}}));
    stepFrames(60);
    EXPECT_EQ(node->getPosition(), Point(0, 0));
}

// Both moves change the same position, so each may add only its own progress. If one wrote start
// plus progress as an absolute value, it would wipe out the other's share.
TEST_F(ActionsTest, SimultaneousMovesAddUp) {
    node->runAction(engine::MoveBy::create(1, {100, 0}));
    node->runAction(engine::MoveBy::create(1, {0, 50}));
    stepFrames(60);
    expectNear(node->getPosition(), {100, 50});
}

TEST_F(ActionsTest, SpawnRunsSideBySideAndEndsWithTheLongest) {
    bool hidden = false;
    // A trail dot's fade: fade out and shrink together over 1 s, then hide.
    node->runAction(
        Sequence::create(engine::Spawn::create(engine::FadeOut::create(1), engine::ScaleTo::create(0.5f, 0)),
                         CallFunc::create([&] { hidden = true; })));
    // After 30 frames the 0.5 s shrink is complete while the 1 s fade is only halfway.
    stepFrames(30);
    EXPECT_EQ(node->getScale(), 0);
    EXPECT_GT(node->getOpacity(), 0);
    // Counted from here, so the sequence goes on at frame 60, when the longer of the two actions
    // ends.
    EXPECT_EQ(frameWhen(hidden), 30);
    EXPECT_EQ(node->getOpacity(), 0);
}

TEST_F(ActionsTest, RepeatAndRepeatForeverCarryTimeBetweenRuns) {
    node->runAction(engine::Repeat::create(engine::MoveBy::create(0.1f, {1, 0}), 3));
    // Three runs of 0.1 s take 18 frames in all, so after 17 the action must still be running and
    // one frame later it must be gone.
    stepFrames(17);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    stepFrames(1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    expectNear(node->getPosition(), {3, 0});

    int ticks = 0;
    auto* forever = engine::RepeatForever::create(
        Sequence::create(DelayTime::create(0.5f), CallFunc::create([&] { ++ticks; })));
    forever->setTag(5);
    node->runAction(forever);
    // Two seconds hold four runs of 0.5 s. Time lost between runs would delay the fourth tick
    // beyond this point.
    stepFrames(120);
    EXPECT_EQ(ticks, 4);
    EXPECT_EQ(node->getActionByTag(5), forever);
    node->stopActionByTag(5);
    stepFrames(120);
    EXPECT_EQ(ticks, 4);

    int instantRuns = 0;
    // The repeated action has no duration, so repeating until the frame's time is used up would
    // not end; one run per frame is expected.
    node->runAction(engine::RepeatForever::create(CallFunc::create([&] { ++instantRuns; })));
    stepFrames(5);
    EXPECT_EQ(instantRuns, 5) << "an instant action repeats once per frame";
}

TEST_F(ActionsTest, InstantActions) {
    node->runAction(Sequence::create({engine::Hide::create(), engine::Place::create({7, 8})}));
    stepFrames(1);
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(node->getPosition(), Point(7, 8));
    node->runAction(engine::Show::create());
    stepFrames(1);
    EXPECT_TRUE(node->isVisible());
}

TEST_F(ActionsTest, RemoveSelfEndsTheSequenceAndFreesTheNode) {
    bool afterRemoval = false;
    node->runAction(Sequence::create(DelayTime::create(0.1f), engine::RemoveSelf::create(),
                                     CallFunc::create([&] { afterRemoval = true; })));
    // 0.1 s is 6 frames; in the sixth the node leaves the scene, and the callback queued behind
    // the removal must not run.
    stepFrames(6);
    EXPECT_EQ(scene()->getChildrenCount(), 0u);
    EXPECT_FALSE(afterRemoval) << "clean-up stops the rest of the sequence";
    node = nullptr;
    // Two more frames with the node gone exercise the manager after an action has removed its own
    // target.
    stepFrames(2);
}

TEST_F(ActionsTest, StoppingAllActionsFromACallbackStopsTheRest) {
    int calls = 0;
    node->runAction(Sequence::create(CallFunc::create([&] {
                                         ++calls;
                                         // Stops the very sequence that is running this callback,
                                         // so the second callback must not raise the count to 2.
                                         node->stopAllActions();
                                     }),
                                     CallFunc::create([&] { ++calls; })));
    stepFrames(3);
    EXPECT_EQ(calls, 1);
}

TEST_F(ActionsTest, ActionsStartedDuringAnUpdateGetTimeFromTheNextFrame) {
    bool moved = false;
    node->runAction(CallFunc::create([&] {
        node->runAction(
            Sequence::create(engine::MoveBy::create(0.1f, {10, 0}), CallFunc::create([&] { moved = true; })));
    }));
    // The move needs 6 frames. Had it been given time in the frame that started it, the result
    // would be 6 instead of 7.
    EXPECT_EQ(frameWhen(moved), 7) << "frame 1 starts it, frames 2 to 7 move it";
}

TEST_F(ActionsTest, ActionsWaitUntilTheirNodeRuns) {
    // The node has no parent at first, so the RefPtr keeps it alive while the frames are stepped.
    engine::RefPtr<Node> offstage = Node::create();
    offstage->runAction(engine::MoveTo::create(0.5f, {50, 0}));
    stepFrames(60);
    EXPECT_EQ(offstage->getPosition(), Point(0, 0));
    scene()->addChild(offstage);
    stepFrames(15);
    // 15 frames are half of the 0.5 s move, hence x = 25; the 60 frames spent outside the scene do
    // not count.
    expectNear(offstage->getPosition(), {25, 0});
}

TEST_F(ActionsTest, TheManagerRetainsAnActionOnlyWhileItRuns) {
    auto* move = engine::MoveBy::create(0.1f, {1, 0});
    // The test's own reference keeps the action readable after the manager lets go of it.
    move->retain();
    node->runAction(move);
    stepFrames(1);
    // One reference belongs to the test and one to the manager.
    EXPECT_EQ(move->getReferenceCount(), 2u);
    stepFrames(6);
    EXPECT_EQ(move->getReferenceCount(), 1u);
    EXPECT_EQ(move->getTarget(), nullptr);
    move->release();
    node->stopAction(move);  // finished and released: ignored
}

// The smallest node that ProgressTo can drive: it only stores the percentage. It starts at 100, so
// the test below runs downwards.
class Gauge : public Node, public engine::ProgressTarget {
public:
    void setPercentage(float percentage) override { percentage_ = percentage; }
    float getPercentage() const override { return percentage_; }

private:
    float percentage_ = 100;
};

TEST_F(ActionsTest, ProgressToDrivesAProgressTarget) {
    auto* gauge = new Gauge();
    gauge->autorelease();
    scene()->addChild(gauge);
    gauge->runAction(engine::ProgressTo::create(0.06f, 97));
    stepFrames(2);
    // Two frames are 0.0333 s of 0.06 s, or 5/9 of the way from 100 to 97, which is about 98.33.
    EXPECT_NEAR(gauge->getPercentage(), 100 - 3 * (2 / 60.0f) / 0.06f, 1e-3);
    stepFrames(2);
    EXPECT_EQ(gauge->getPercentage(), 97);

    // The capture starts before runAction, so a warning is counted whether it comes at the start
    // or during a step.
    engine::LogCapture capture;
    // A plain Node is no ProgressTarget. One warning is expected over all ten frames, not one per
    // frame.
    node->runAction(engine::ProgressTo::create(0.1f, 50));
    stepFrames(10);
    EXPECT_EQ(capture.countPrefix("warning!"), 1u);
}

}  // namespace
