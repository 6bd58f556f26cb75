#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

// Something registered with the event dispatcher. A listener is registered either with the scene-graph
// priority of a node (it then hears events only while that node runs and is visible, topmost node first) or
// with a fixed priority (negative: before all scene-graph listeners; positive: after them; lower first). The
// dispatcher retains it while registered; it does not retain its node.
class EventListener : public Ref {
public:
    enum class Type { TouchOneByOne, Custom };

    Type getType() const { return type_; }
    // A disabled listener stays registered and hears nothing.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    bool isPaused() const { return paused_; }
    bool isRegistered() const { return registered_; }
    // The node whose scene-graph priority it has; null for fixed priority.
    Node* getAssociatedNode() const { return node_; }
    // 0 for scene-graph priority.
    int getFixedPriority() const { return fixedPriority_; }
    // Whether it has the callbacks it needs to be registered.
    virtual bool checkAvailable() const = 0;

protected:
    explicit EventListener(Type type) : type_(type) {}

private:
    friend class EventDispatcher;

    Type type_;
    bool enabled_ = true;
    bool paused_ = false;
    bool registered_ = false;
    Node* node_ = nullptr;
    int fixedPriority_ = 0;
};

}  // namespace engine
