#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/events/EventTouch.h"

namespace engine {

class Event;
class EventListener;
class EventCustom;
class EventListenerCustom;
class Node;
class Touch;

// Delivers touches and custom events to registered listeners, synchronously, on the main thread. Owned by the
// scene runner.
//
// Order of delivery: fixed priorities below 0 (ascending), then scene-graph listeners of the running scene
// with the topmost drawn node first (the reverse of drawing order; a node's listeners in registration order),
// then fixed priorities above 0 (ascending); equal fixed priorities in registration order. Skipped: disabled
// or paused listeners, and scene-graph listeners whose node is not in the running scene or is hidden (itself
// or an ancestor).
//
// Changes during a dispatch: a removed listener hears nothing more, not even later in the same dispatch; an
// added listener hears events from the next dispatch on.
//
// Switched off (setEnabled(false)), nothing is delivered: touches are still tracked, so a touch that ends
// while the dispatcher is off is forgotten by its claimers without a call.
class EventDispatcher {
public:
    EventDispatcher();
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // Each logs one "error!" line and registers nothing when the listener is null, already registered, lacks
    // its required callbacks, or (fixed) the priority is 0 / (scene graph) the node is null.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    void addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority);
    // A custom listener with fixed priority 1; returns it (owned by the dispatcher).
    EventListenerCustom* addCustomEventListener(const std::string& eventName,
                                                std::function<void(EventCustom*)> callback);

    // Ignores a listener that is not registered, even one already released by an earlier removal. Keep a
    // RefPtr to a listener you mean to remove later: the address of a released one may already belong to a
    // newer listener, which this would then remove.
    void removeEventListener(EventListener* listener);
    // Listeners with the node's scene-graph priority (and its descendants' when recursive).
    void removeEventListenersForTarget(Node* node, bool recursive = false);
    void removeCustomEventListeners(const std::string& eventName);
    void removeAllEventListeners();
    void pauseEventListenersForTarget(Node* node, bool recursive = false);
    void resumeEventListenersForTarget(Node* node, bool recursive = false);
    size_t listenerCount() const { return listeners_.size(); }

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    void dispatchEvent(Event* event);
    void dispatchCustomEvent(const std::string& eventName, void* userData = nullptr);

    // A touch at a design point. A second Began for an id that is down cancels the first touch; Moved, Ended
    // or Cancelled for an id that is not down are ignored.
    void dispatchTouch(TouchPhase phase, int id, Point designPoint);
    // Touches currently down.
    size_t activeTouchCount() const { return touches_.size(); }
    // Forgets every listener and touch and switches the dispatcher on.
    void reset();

private:
    bool prepareToAdd(EventListener* listener);
    void unregister(EventListener* listener);
    // Listeners that may hear an event of this kind, in delivery order.
    std::vector<RefPtr<EventListener>> collect(Event& event) const;
    bool deliverable(const EventListener& listener) const;
    void dispatchTouchEvent(EventTouch& event);
    void forgetTouch(int id);

    std::vector<RefPtr<EventListener>> listeners_;
    std::map<int, RefPtr<Touch>> touches_;
    bool enabled_ = true;
};

}  // namespace engine
