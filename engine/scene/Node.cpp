/*
 * Keeps a tree of nodes and passes entering, leaving, clean-up and drawing down from parent to
 * child. Placement setters only mark the cached transform stale, and the next
 * getNodeToParentTransform rebuilds it. Children come and go through addChild and detachChild,
 * which keep children_, parent_ and the enter and exit hooks in step. Actions and timers live in
 * managers taken from the Director and are registered under the node's raw pointer, so they must
 * be taken out before the node dies.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/Fail.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/events/EventDispatcher.h"

namespace engine {

namespace {
// Arrival stamps are program-wide so that a node moved between parents still counts as newly arrived.
uint64_t nextOrderOfArrival() {
    static uint64_t counter = 0;
    return ++counter;
}

bool arrivesBefore(const Node* a, const Node* b) {
    // The stamp only breaks ties of equal z-order: z 0 with stamp 9 comes before z 1 with stamp 2.
    if (a->getLocalZOrder() != b->getLocalZOrder()) return a->getLocalZOrder() < b->getLocalZOrder();
    return a->getOrderOfArrival() < b->getOrderOfArrival();
}
}  // namespace

Node::Node()
    : scheduler_(Director::getInstance()->getScheduler()),
      actionManager_(Director::getInstance()->getActionManager()),
      eventDispatcher_(Director::getInstance()->getEventDispatcher()) {}

Node::~Node() {
    // A child may outlive this node when something else retains it, so its raw parent pointer is
    // cleared before the list lets go of it.
    for (Node* child : children_)
        child->parent_ = nullptr;
    children_.clear();
    // The managers were given this raw pointer, and the per-frame update callback captures it, so
    // no entry may remain after destruction.
    actionManager_->removeAllActionsFromTarget(this);
    scheduler_->unscheduleAllForTarget(this);
    eventDispatcher_->removeEventListenersForTarget(this);
}

Node* Node::create() {
    return createAutoreleased<Node>();
}

bool Node::init() {
    return true;
}

void Node::setPosition(Point position) {
    position_ = position;
    markTransformDirty();
}

void Node::setAnchorPoint(Point anchor) {
    anchorPoint_ = anchor;
    markTransformDirty();
}

Point Node::getAnchorPointInPoints() const {
    return {anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height};
}

void Node::setContentSize(const Size& size) {
    contentSize_ = size;
    markTransformDirty();
}

void Node::setScale(float scale) {
    setScale(scale, scale);
}

void Node::setScale(float scaleX, float scaleY) {
    scaleX_ = scaleX;
    scaleY_ = scaleY;
    markTransformDirty();
}

void Node::setRotation(float degrees) {
    rotation_ = degrees;
    markTransformDirty();
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    ignoreAnchorPointForPosition_ = ignore;
    markTransformDirty();
}

// The walk ends at the first ancestor that does not cascade, matching visit, which hands the
// children of such a node an alpha of 1. Opacity 128 under a cascading parent of 128 gives 0.502 ×
// 0.502, about 0.25.
float Node::getEffectiveAlpha() const {
    float alpha = opacity_ / 255.0f;
    for (const Node* ancestor = parent_; ancestor != nullptr && ancestor->cascadeOpacity_;
         ancestor = ancestor->parent_) {
        alpha *= ancestor->opacity_ / 255.0f;
    }
    return alpha;
}

void Node::addChild(Node* child) {
    // A null child is passed on with a placeholder z-order, so that the three-argument overload
    // reports it.
    addChild(child, child ? child->localZOrder_ : 0);
}

void Node::addChild(Node* child, int localZOrder) {
    addChild(child, localZOrder, child ? child->tag_ : kInvalidTag);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    FAIL_COND_RETURN_VOID(child == nullptr, "error! addChild: child is null");
    // A child is not moved from another parent implicitly; it has to be removed there first.
    FAIL_COND_RETURN_VOID(child->parent_ != nullptr || child == this,
                          "error! addChild: child already has a parent");
    // Z-order and stamp must be final before insertChild, which finds the place by comparing them.
    child->localZOrder_ = localZOrder;
    child->tag_ = tag;
    child->orderOfArrival_ = nextOrderOfArrival();
    child->parent_ = this;
    child->markTransformDirty();
    insertChild(child);
    // Under a running parent the child receives both enter hooks at once. Otherwise they reach it
    // when this node enters.
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::insertChild(Node* child) {
    const auto& raw = children_.raw();
    // Needs children_ to be sorted already. The new child goes after its equals: among z-orders
    // -1, 0, 0, 2 a newly stamped child with z 0 lands at index 3.
    auto position = std::upper_bound(raw.begin(), raw.end(), child, arrivesBefore);
    children_.insert(static_cast<size_t>(position - raw.begin()), child);
}

// Searches direct children only, in drawing order, so the earliest drawn wins among duplicates.
// Asking for kInvalidTag finds the first untagged child.
Node* Node::getChildByTag(int tag) const {
    for (Node* child : children_) {
        if (child->tag_ == tag) return child;
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : children_) {
        if (child->name_ == name) return child;
    }
    return nullptr;
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_ != nullptr) parent_->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup) {
    if (child == nullptr || child->parent_ != this) return;
    detachChild(child, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) detachChild(child, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    // detachChild edits children_ and exit hooks may remove siblings, so the loop runs over a
    // retained copy, and the parent test skips nodes that have already gone.
    RefVector<Node> children = children_;
    for (Node* child : children) {
        if (child->parent_ == this) detachChild(child, cleanup);
    }
}

void Node::detachChild(Node* child, bool cleanup) {
    // Keeps the child alive through its exit hooks, which may drop other references to it.
    RefPtr<Node> keep(child);
    // The exit hooks run while the child is still linked, so they can still reach its parent and
    // siblings.
    if (running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    // Without clean-up, the actions and timers of a child that was running stay registered but
    // paused, and go on when it enters a running scene again.
    if (cleanup) child->cleanup();
    child->parent_ = nullptr;
    children_.eraseObject(child);
}

void Node::setLocalZOrder(int localZOrder) {
    // An unchanged value returns early, so the node keeps its place among its equals.
    if (localZOrder == localZOrder_) return;
    localZOrder_ = localZOrder;
    if (parent_ == nullptr) return;
    // The parent's list may hold the last reference, which the erase below would drop.
    RefPtr<Node> keep(this);
    // The node's z-order has already changed, so it must leave the list before insertChild runs
    // its binary search, which relies on sorted children. No enter or exit hooks run, so actions
    // and timers are not disturbed.
    parent_->children_.eraseObject(this);
    orderOfArrival_ = nextOrderOfArrival();
    parent_->insertChild(this);
}

void Node::onEnter() {
    // Set before the children enter, so that a child added by one of their hooks is entered by
    // addChild itself.
    running_ = true;
    resume();
    RefVector<Node> children = children_;
    for (Node* child : children) {
        // A sibling's hook may have removed this child, or removed and added it again; in the
        // second case it has already entered and must not do so twice.
        if (child->parent_ == this && !child->running_) child->onEnter();
    }
}

void Node::onEnterTransitionDidFinish() {
    RefVector<Node> children = children_;
    for (Node* child : children) {
        if (child->parent_ == this) child->onEnterTransitionDidFinish();
    }
}

void Node::onExitTransitionDidStart() {
    RefVector<Node> children = children_;
    for (Node* child : children) {
        if (child->parent_ == this) child->onExitTransitionDidStart();
    }
}

void Node::onExit() {
    pause();
    running_ = false;
    RefVector<Node> children = children_;
    for (Node* child : children) {
        if (child->parent_ == this && child->running_) child->onExit();
    }
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    RefVector<Node> children = children_;
    for (Node* child : children)
        child->cleanup();
}

Action* Node::runAction(Action* action) {
    FAIL_COND_RETURN(action == nullptr, nullptr, "error! runAction: action is null");
    // Added paused when the node is not running; the resume in onEnter then starts it.
    actionManager_->addAction(action, this, !running_);
    return action;
}

void Node::stopAction(Action* action) {
    actionManager_->removeAction(action);
}

void Node::stopAllActions() {
    actionManager_->removeAllActionsFromTarget(this);
}

void Node::stopActionByTag(int tag) {
    actionManager_->removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return actionManager_->getActionByTag(tag, this);
}

size_t Node::getNumberOfRunningActions() const {
    return actionManager_->getNumberOfRunningActionsInTarget(this);
}

void Node::scheduleUpdateWithPriority(int priority) {
    // The callback holds a plain pointer and does not retain the node, which is why the destructor
    // unschedules it.
    scheduler_->scheduleUpdate(this, priority, !running_,
                               [this](double dt) { update(static_cast<float>(dt)); });
}

void Node::unscheduleUpdate() {
    scheduler_->unscheduleUpdate(this);
}

void Node::update(float) {}

void Node::schedule(const std::function<void(float)>& callback, float interval, const std::string& key) {
    schedule(callback, interval, Scheduler::kRepeatForever, 0, key);
}

void Node::schedule(const std::function<void(float)>& callback, float interval, unsigned repeat, float delay,
                    const std::string& key) {
    scheduler_->schedule([callback](double dt) { callback(static_cast<float>(dt)); }, this, interval, repeat,
                         delay, !running_, key);
}

void Node::scheduleOnce(const std::function<void(float)>& callback, float delay, const std::string& key) {
    // Interval 0 with repeat 0 means a single firing, with delay as the only wait.
    schedule(callback, 0, 0, delay, key);
}

void Node::unschedule(const std::string& key) {
    scheduler_->unschedule(key, this);
}

bool Node::isScheduled(const std::string& key) const {
    return scheduler_->isScheduled(key, this);
}

void Node::unscheduleAllCallbacks() {
    scheduler_->unscheduleAllForTarget(this);
}

// Leaves running_ alone. Since onEnter calls resume unconditionally, a manual pause does not
// outlast leaving and entering the scene again.
void Node::pause() {
    scheduler_->pauseTarget(this);
    actionManager_->pauseTarget(this);
}

void Node::resume() {
    scheduler_->resumeTarget(this);
    actionManager_->resumeTarget(this);
}

AffineTransform Node::getNodeToParentTransform() const {
    // The cache holds only the local transform, so moving a parent never makes its descendants'
    // caches stale.
    if (!transformDirty_) return transform_;
    const float radians = rotation_ * std::numbers::pi_v<float> / 180.0f;
    const float cosine = rotation_ == 0 ? 1.0f : std::cos(radians);
    const float sine = rotation_ == 0 ? 0.0f : std::sin(radians);
    // Clockwise rotation after scaling: x' = cos·sx·x + sin·sy·y, y' = −sin·sx·x + cos·sy·y.
    AffineTransform t;
    t.a = cosine * scaleX_;
    t.b = -sine * scaleX_;
    t.c = sine * scaleY_;
    t.d = cosine * scaleY_;
    const Point anchor = getAnchorPointInPoints();
    Point origin = position_;
    if (ignoreAnchorPointForPosition_) origin += anchor;
    // The translation puts the anchor on origin. With position (100, 50), size (40, 20), anchor
    // (0.5, 0.5), scale 2 and no rotation, the anchor is (20, 10) and the translation (60, 30).
    // When the anchor is ignored for position, origin becomes (120, 60) and the translation (80,
    // 40).
    t.tx = origin.x - (t.a * anchor.x + t.c * anchor.y);
    t.ty = origin.y - (t.b * anchor.x + t.d * anchor.y);
    transform_ = t;
    transformDirty_ = false;
    return transform_;
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    for (const Node* ancestor = parent_; ancestor != nullptr; ancestor = ancestor->parent_) {
        // An ancestor's transform applies after those below it, so it multiplies from the left.
        t = ancestor->getNodeToParentTransform() * t;
    }
    return t;
}

Point Node::convertToNodeSpace(Point worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

Point Node::convertToWorldSpace(Point nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

Point Node::convertToWorldSpaceAR(Point nodePoint) const {
    // A node point of (0, 0) therefore gives the anchor's place in world space.
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().applyToRect(Rect(Point(), contentSize_));
}

void Node::visit(Renderer& renderer, const AffineTransform& parentTransform, float parentAlpha) {
    // Hiding a node skips its whole subtree, whatever the children's own flags say.
    if (!visible_) return;
    const AffineTransform transform = parentTransform * getNodeToParentTransform();
    const float alpha = parentAlpha * (opacity_ / 255.0f);
    // Without cascading, children start again from full alpha, so a faded container does not fade
    // them.
    const float childAlpha = cascadeOpacity_ ? alpha : 1.0f;
    // Drawing may add or remove children; iterate over a retained copy.
    RefVector<Node> children = children_;
    size_t i = 0;
    // Relies on the z-order sorting: i stops at the first child with z ≥ 0, and the second loop
    // carries on from there after the node has drawn itself.
    for (; i < children.size() && children[i]->localZOrder_ < 0; ++i) {
        children[i]->visit(renderer, transform, childAlpha);
    }
    draw(renderer, transform, alpha);
    for (; i < children.size(); ++i)
        children[i]->visit(renderer, transform, childAlpha);
}

void Node::draw(Renderer&, const AffineTransform&, float) {}

}  // namespace engine
