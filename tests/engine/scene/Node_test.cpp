/*
 * Checks the scene graph: placement and transforms, child order and lookup, lifecycle hooks,
 * actions, opacity and lifetime. Nodes are created autoreleased and then held by their parent, and
 * attaching a subtree to the fixture's running scene is what enters it and lets its actions
 * advance. Time moves only when a test calls step or stepFrames, so positions after a given time
 * can be worked out exactly.
 */
#include "engine/scene/Node.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/MoveActions.h"
#include "engine/base/Log.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Layer;
using engine::Node;
using engine::Point;
using engine::Rect;
using engine::Size;

class NodeTest : public testing_support::EngineFixture {};

// Transforms go through floating-point rotation and scaling, so points are compared with a small
// tolerance.
void expectNear(Point actual, Point expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << "x";
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << "y";
}

// Records the hooks in the order they run.
class HookNode : public Node {
public:
    // The log is not owned and must outlive the node. The node is returned autoreleased, so
    // whoever wants to keep it has to add it to a parent or retain it.
    static HookNode* create(std::vector<std::string>* log, std::string name) {
        auto* node = new HookNode();
        node->log_ = log;
        node->setName(std::move(name));
        node->autorelease();
        return node;
    }
    void onEnter() override {
        // Logged before the base call, which passes the event on to the children, so a parent's
        // entry comes before its child's.
        log_->push_back(getName() + ":enter");
        Node::onEnter();
    }
    void onEnterTransitionDidFinish() override {
        Node::onEnterTransitionDidFinish();
        // Logged after the base call, so here the children's entries come first.
        log_->push_back(getName() + ":entered");
    }
    void onExit() override {
        log_->push_back(getName() + ":exit");
        Node::onExit();
    }

private:
    std::vector<std::string>* log_ = nullptr;
};

TEST_F(NodeTest, PlainNodeStartsAtAnchorZeroWithNoSize) {
    Node* node = Node::create();
    EXPECT_EQ(node->getAnchorPoint(), Point(0, 0));
    EXPECT_EQ(node->getContentSize(), Size(0, 0));
    EXPECT_EQ(node->getOpacity(), 255);
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(node->getTag(), Node::kInvalidTag);
    EXPECT_FALSE(node->isIgnoreAnchorPointForPosition());
}

TEST_F(NodeTest, NodePlacedByItsAnchorPoint) {
    Node* node = Node::create();
    node->setContentSize({100, 50});
    node->setAnchorPoint({0.5f, 0.5f});
    node->setPosition(200, 300);
    // The anchor point, half of the size, lies on the position: 200 - 50 = 150 and 300 - 25 = 275
    // give the lower-left corner.
    EXPECT_EQ(node->getBoundingBox(), Rect(150, 275, 100, 50));
    scene()->addChild(node);
    expectNear(node->convertToWorldSpace({50, 25}), {200, 300});
    // The AR variant measures from the anchor instead of the corner, so the anchor itself is (0,
    // 0).
    expectNear(node->convertToWorldSpaceAR({0, 0}), {200, 300});
}

// Layers ignore the anchor for positioning but still scale about it, so the position means the
// corner only while the scale is 1 or the anchor is (0, 0).
TEST_F(NodeTest, LayersArePlacedByTheirLowerLeftCornerAndScaleAboutTheirAnchor) {
    Layer* layer = Layer::create();
    EXPECT_EQ(layer->getContentSize(), Size(640, 1136));
    EXPECT_EQ(layer->getAnchorPoint(), Point(0.5f, 0.5f));
    layer->setPosition(10, 20);
    scene()->addChild(layer);
    expectNear(layer->convertToWorldSpace({0, 0}), {10, 20});

    // The anchor stays the pivot: halving the scale keeps the centre where it was.
    layer->setScale(0.5f);
    // Unscaled, the centre is at (10 + 320, 20 + 568) = (330, 588). At half scale the corner lies
    // half as far from it: 330 - 160 = 170 and 588 - 284 = 304.
    expectNear(layer->convertToWorldSpace({320, 568}), {330, 588});
    expectNear(layer->convertToWorldSpace({0, 0}), {170, 304});
    EXPECT_EQ(layer->getBoundingBox(), Rect(170, 304, 320, 568));

    // Anchor (0, 0) makes scaling grow from the corner, the corner still at the position.
    layer->setAnchorPoint({0, 0});
    expectNear(layer->convertToWorldSpace({0, 0}), {10, 20});
    // The far corner is now 10 + 640 * 0.5 = 330 and 20 + 1136 * 0.5 = 588.
    expectNear(layer->convertToWorldSpace({640, 1136}), {330, 588});

    EXPECT_TRUE(engine::Scene::create()->isIgnoreAnchorPointForPosition());
    EXPECT_TRUE(engine::LayerColor::create({0, 0, 0, 255})->isIgnoreAnchorPointForPosition());
}

TEST_F(NodeTest, RotationIsClockwiseInDegrees) {
    Node* node = Node::create();
    node->setRotation(90);
    // The y axis points up, so a clockwise quarter turn takes the x direction to straight down.
    expectNear(node->getNodeToParentTransform().apply({1, 0}), {0, -1});
    expectNear(node->getNodeToParentTransform().apply({0, 1}), {1, 0});
}

TEST_F(NodeTest, WorldTransformsComposeThroughParents) {
    Node* outer = Node::create();
    outer->setPosition(100, 100);
    outer->setScale(2);
    Node* inner = Node::create();
    inner->setPosition(10, 5);
    inner->setRotation(180);
    outer->addChild(inner);
    scene()->addChild(outer);

    // The parent's scale applies to the child's position as well: 100 + 2 * 10 = 120 and 100 + 2 *
    // 5 = 110.
    expectNear(inner->convertToWorldSpace({0, 0}), {120, 110});
    // The half turn makes (1, 0) into (-1, 0), and the parent doubles it: 120 - 2 = 118.
    expectNear(inner->convertToWorldSpace({1, 0}), {118, 110});
    expectNear(inner->convertToNodeSpace({118, 110}), {1, 0});
    // In the parent's own space its scale and position drop out: (3, 4) turns into (-3, -4), and
    // adding (10, 5) gives (7, 1).
    expectNear(outer->convertToNodeSpace(inner->convertToWorldSpace({3, 4})), {7, 1});
}

TEST_F(NodeTest, ChildrenOrderedByZThenArrival) {
    Node* parent = Node::create();
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    Node* d = Node::create();
    parent->addChild(a, 1);
    parent->addChild(b, -1);
    parent->addChild(c, 1);
    parent->addChild(d, 0);
    // a and c share order 1 and keep the order in which they were added.
    EXPECT_EQ(parent->getChildren().raw(), (std::vector<Node*>{b, d, a, c}));

    // A new z-order puts the child behind its new equals.
    c->setLocalZOrder(0);
    EXPECT_EQ(parent->getChildren().raw(), (std::vector<Node*>{b, d, c, a}));
    // The child joins the end of its new group, so a lands behind b, which already had -1, no
    // matter which was added first.
    a->setLocalZOrder(-1);
    EXPECT_EQ(parent->getChildren().raw(), (std::vector<Node*>{b, a, d, c}));
}

TEST_F(NodeTest, ChildrenFoundAndRemovedByTag) {
    Node* parent = Node::create();
    Node* a = Node::create();
    Node* b = Node::create();
    parent->addChild(a, 0, 7);
    parent->addChild(b, 0, 8);
    EXPECT_EQ(parent->getChildByTag(8), b);
    EXPECT_EQ(parent->getChildByTag(9), nullptr);
    EXPECT_EQ(a->getParent(), parent);

    parent->removeChildByTag(7);
    EXPECT_EQ(parent->getChildByTag(7), nullptr);
    EXPECT_EQ(a->getParent(), nullptr);
    parent->removeChildByTag(42);  // absent: nothing happens
    EXPECT_EQ(parent->getChildrenCount(), 1u);

    b->removeFromParent();
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

TEST_F(NodeTest, AddingAChildThatHasAParentIsRefused) {
    Node* first = Node::create();
    Node* second = Node::create();
    Node* child = Node::create();
    first->addChild(child);
    // Starts after the first, valid addChild, so that the one error counted comes from the refused
    // call.
    engine::LogCapture capture;
    second->addChild(child);
    EXPECT_EQ(child->getParent(), first);
    EXPECT_EQ(second->getChildrenCount(), 0u);
    EXPECT_EQ(capture.countPrefix("error!"), 1u);
}

TEST_F(NodeTest, EnterAndExitFollowTheRunningScene) {
    std::vector<std::string> log;
    Node* parent = HookNode::create(&log, "parent");
    parent->addChild(HookNode::create(&log, "child"));
    EXPECT_TRUE(log.empty()) << "not attached to the running scene yet";

    scene()->addChild(parent);
    // Entering runs from the parent down, while the notice that the transition finished reaches
    // the child before the parent logs it.
    EXPECT_EQ(log,
              (std::vector<std::string>{"parent:enter", "child:enter", "child:entered", "parent:entered"}));
    EXPECT_TRUE(parent->isRunning());
    EXPECT_TRUE(parent->getChildren()[0]->isRunning());

    log.clear();
    // The scene gives up its reference on removal; this one keeps the node valid for the checks
    // that follow.
    parent->retain();
    parent->removeFromParent();
    EXPECT_EQ(log, (std::vector<std::string>{"parent:exit", "child:exit"}));
    EXPECT_FALSE(parent->isRunning());
    parent->release();
}

TEST_F(NodeTest, RemovalWithCleanupStopsActionsAndWithoutPausesThem) {
    Node* kept = Node::create();
    Node* cleaned = Node::create();
    scene()->addChild(kept);
    scene()->addChild(cleaned);
    kept->runAction(engine::MoveBy::create(1, {60, 0}));
    cleaned->runAction(engine::MoveBy::create(1, {60, 0}));
    // Both nodes are examined after they leave the scene, so the test needs references of its own.
    kept->retain();
    cleaned->retain();

    kept->removeFromParentAndCleanup(false);
    cleaned->removeFromParent();
    // Without cleanup the action stays attached and merely pauses; with cleanup it is gone.
    EXPECT_EQ(kept->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(cleaned->getNumberOfRunningActions(), 0u);

    step(0.5);
    EXPECT_EQ(kept->getPositionX(), 0) << "paused while out of the scene";
    scene()->addChild(kept);
    step(0.5);
    // The half second spent outside the scene does not count, so the action has run for 0.5 of its
    // 1 second: 60 * 0.5 = 30.
    EXPECT_NEAR(kept->getPositionX(), 30, 1e-3);
    kept->release();
    cleaned->release();
}

TEST_F(NodeTest, OpacityCascadesOnlyWhereEnabled) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    parent->setOpacity(0);
    child->setOpacity(255);
    // Cascading is off by default, so the parent's opacity of 0 does not reach the child.
    EXPECT_FLOAT_EQ(child->getEffectiveAlpha(), 1.0f) << "a transparent container still shows its children";

    parent->setCascadeOpacityEnabled(true);
    parent->setOpacity(51);
    child->setOpacity(128);
    // With cascading on, the two opacities multiply: 0.2 * 0.502 gives about 0.1.
    EXPECT_FLOAT_EQ(child->getEffectiveAlpha(), (51 / 255.0f) * (128 / 255.0f));
}

TEST_F(NodeTest, ChildLivesAsLongAsItsParent) {
    struct Tracked : Node {
        // Points at a local of the test, which has to outlive the node because the destructor
        // writes to it.
        bool* alive;
        explicit Tracked(bool* flag) : alive(flag) { *alive = true; }
        ~Tracked() override { *alive = false; }
    };
    bool parentAlive = false;
    bool childAlive = false;
    auto* parent = new Tracked(&parentAlive);
    parent->autorelease();
    auto* child = new Tracked(&childAlive);
    child->autorelease();
    parent->addChild(child);
    scene()->addChild(parent);

    // The references held by autorelease must be gone after these frames, or the removal below
    // could not destroy the nodes at once. The child staying alive shows that its parent holds it.
    stepFrames(3);
    EXPECT_TRUE(childAlive);
    // Drops the last reference to the parent, whose destruction in turn releases the child.
    parent->removeFromParent();
    EXPECT_FALSE(parentAlive);
    EXPECT_FALSE(childAlive);
}

}  // namespace
