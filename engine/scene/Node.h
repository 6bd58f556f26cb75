#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/base/AffineTransform.h"
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/RefVector.h"

namespace engine {

class Action;
class ActionManager;
class EventDispatcher;
class Renderer;
class Scheduler;

// An element of the scene graph.
//
// Placement: the node-to-parent transform maps a point p of the node's own space (origin at its lower-left
// corner, y up) to parent space as position + R·S·(p − anchorInPoints), where anchorInPoints = anchor point ×
// content size, S scales by (scaleX, scaleY) and R rotates by `rotation` degrees clockwise. So the anchor
// point sits at the position. With ignoreAnchorPointForPosition (scenes, layers, menus, table views) the
// lower-left corner sits at the position instead and the anchor point is only the pivot of scale and
// rotation: position + anchorInPoints + R·S·(p − anchorInPoints). A plain node starts with anchor (0, 0) and
// size 0.
//
// Children are kept ordered by local z-order, then by the order they were added (or last given a new
// z-order); drawing visits children with z < 0, then the node itself, then children with z ≥ 0. The node
// retains its children.
//
// Opacity is a byte, 0 to 255. What a node draws with is its effective alpha (0 to 1): its own opacity / 255,
// times the effective alpha of its parent when the parent has cascading opacity enabled (off by default, so a
// fully transparent container still shows its children).
//
// Running: a node is running while it is part of the running scene. Its actions and schedules receive time
// only while it runs (they are paused by onExit and resumed by onEnter); an action or schedule started on a
// node that is not running waits until the node enters. Its scene-graph event listeners receive events only
// while it runs and it and all its ancestors are visible.
class Node : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    static Node* create();
    // Public so that createAutoreleased can build subclasses; make nodes through `create`, never on the
    // stack.
    Node();
    ~Node() override;
    virtual bool init();

    // Geometry.
    void setPosition(Point position);
    void setPosition(float x, float y) { setPosition(Point(x, y)); }
    void setPositionX(float x) { setPosition(Point(x, position_.y)); }
    void setPositionY(float y) { setPosition(Point(position_.x, y)); }
    Point getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    // Relative to the content size: (0, 0) lower left, (1, 1) upper right.
    void setAnchorPoint(Point anchor);
    Point getAnchorPoint() const { return anchorPoint_; }
    Point getAnchorPointInPoints() const;
    virtual void setContentSize(const Size& size);
    Size getContentSize() const { return contentSize_; }
    void setScale(float scale);
    void setScale(float scaleX, float scaleY);
    // The x scale; use getScaleX/getScaleY when they differ.
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // Degrees, clockwise on screen.
    void setRotation(float degrees);
    float getRotation() const { return rotation_; }
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchorPointForPosition_; }

    // Appearance.
    virtual void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }
    virtual void setOpacity(uint8_t opacity) { opacity_ = opacity; }
    uint8_t getOpacity() const { return opacity_; }
    void setCascadeOpacityEnabled(bool enabled) { cascadeOpacity_ = enabled; }
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    // Own opacity combined with cascading ancestors', 0 to 1: the alpha `draw` receives.
    float getEffectiveAlpha() const;
    // Red, green and blue multiply what the node draws; the alpha component is ignored (opacity is separate).
    virtual void setColor(const Color8& color) { color_ = Color8(color.r, color.g, color.b, 255); }
    Color8 getColor() const { return color_; }

    // Identity.
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }

    // Hierarchy.
    void addChild(Node* child);
    void addChild(Node* child, int localZOrder);
    void addChild(Node* child, int localZOrder, int tag);
    Node* getParent() const { return parent_; }
    // Ordered as they are drawn (z-order, then arrival).
    const RefVector<Node>& getChildren() const { return children_; }
    size_t getChildrenCount() const { return children_.size(); }
    // The first child with the tag, or null.
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    // Clean-up stops the removed node's actions and schedules (and those of its descendants).
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    void removeAllChildrenWithCleanup(bool cleanup);
    // Moves the node behind its siblings of the new z-order (it counts as newly arrived).
    void setLocalZOrder(int localZOrder);
    int getLocalZOrder() const { return localZOrder_; }
    // Order of arrival among siblings; larger is later.
    uint64_t getOrderOfArrival() const { return orderOfArrival_; }

    // Life in the running scene. Overrides must call the base version.
    bool isRunning() const { return running_; }
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops all actions and schedules of this node and its descendants.
    virtual void cleanup();

    // Actions. runAction retains the action until it finishes or is stopped, and returns it.
    Action* runAction(Action* action);
    // Ignores an action that is not running, even one already released.
    void stopAction(Action* action);
    void stopAllActions();
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // Schedules (see Scheduler for the timing rules). Keys are per node.
    void scheduleUpdate() { scheduleUpdateWithPriority(0); }
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    // Called every frame after scheduleUpdate, with the frame's time in seconds.
    virtual void update(float dt);
    // Every `interval` seconds without end (0: every frame).
    void schedule(const std::function<void(float)>& callback, float interval, const std::string& key);
    // `repeat + 1` firings (Scheduler::kRepeatForever for no end); the first after `delay` when delay > 0.
    void schedule(const std::function<void(float)>& callback, float interval, unsigned repeat, float delay,
                  const std::string& key);
    // One firing `delay` seconds from now (on the next frame when delay is 0).
    void scheduleOnce(const std::function<void(float)>& callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    // Removes every timer and the per-frame update.
    void unscheduleAllCallbacks();
    // Pauses or resumes this node's actions and schedules (not its children's, not its event listeners).
    void pause();
    void resume();

    // Transforms. World space is design space (the running scene sits at the origin).
    AffineTransform getNodeToParentTransform() const;
    AffineTransform getParentToNodeTransform() const { return getNodeToParentTransform().inverted(); }
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const { return getNodeToWorldTransform().inverted(); }
    Point convertToNodeSpace(Point worldPoint) const;
    Point convertToWorldSpace(Point nodePoint) const;
    // The same, with the node point measured from the anchor point.
    Point convertToWorldSpaceAR(Point nodePoint) const;
    // The content rectangle in parent space (axis-aligned bounds when rotated).
    Rect getBoundingBox() const;

    // Drawing. visit draws this node and its visible children; draw draws only this node, with its
    // local-to-design transform and its effective alpha. The base node draws nothing.
    virtual void visit(Renderer& renderer, const AffineTransform& parentTransform, float parentAlpha);
    virtual void draw(Renderer& renderer, const AffineTransform& transform, float alpha);

    Scheduler* getScheduler() const { return scheduler_; }
    ActionManager* getActionManager() const { return actionManager_; }
    EventDispatcher* getEventDispatcher() const { return eventDispatcher_; }

private:
    void insertChild(Node* child);
    void detachChild(Node* child, bool cleanup);
    void markTransformDirty() { transformDirty_ = true; }

    Point position_;
    Point anchorPoint_;
    Size contentSize_;
    float scaleX_ = 1;
    float scaleY_ = 1;
    float rotation_ = 0;
    bool ignoreAnchorPointForPosition_ = false;
    bool visible_ = true;
    bool cascadeOpacity_ = false;
    uint8_t opacity_ = 255;
    Color8 color_;
    int tag_ = kInvalidTag;
    std::string name_;
    int localZOrder_ = 0;
    uint64_t orderOfArrival_ = 0;
    Node* parent_ = nullptr;
    RefVector<Node> children_;
    bool running_ = false;

    mutable AffineTransform transform_;
    mutable bool transformDirty_ = true;

    Scheduler* scheduler_;
    ActionManager* actionManager_;
    EventDispatcher* eventDispatcher_;
};

}  // namespace engine
