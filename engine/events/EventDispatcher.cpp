/*
 * Delivers custom events and touches to registered listeners. Each delivery first takes a sorted
 * snapshot with collect: negative fixed priorities, then scene-graph listeners from the node drawn
 * last to the one drawn first, then positive priorities. The dispatch loops test each listener
 * again just before calling it, because an earlier handler may have removed, paused or disabled
 * it. For touches, dispatchTouch keeps one Touch per id from Began to Ended or Cancelled, and only
 * listeners that claimed the id in Began are offered its later phases. Removal goes through
 * unregister, which clears the registration flag and the claims before dropping the reference.
 */
#include "engine/events/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "engine/base/Fail.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {
// Where a node draws, as a key that compares in drawing order: for each step down from the scene, the child's
// z-order and arrival (the order its parent keeps its children in), then the node's own place among its
// children: after those of negative z, before the rest. Empty when the node draws nothing: it or an ancestor
// is hidden, or it is not in `root`'s tree. Built from the node's ancestors alone, so its cost does not grow
// with the size of the scene (a long finger trail adds thousands of siblings).
struct DrawingStep {
    int z;
    bool self;  // the node's own place, before its children of z >= 0
    uint64_t arrival;
    bool operator<(const DrawingStep& other) const {
        if (z != other.z) return z < other.z;
        // At equal z the node's own step sorts first, so a parent comes before its children of z
        // 0; a child of z -1 was already placed ahead by the line above.
        if (self != other.self) return self;
        return arrival < other.arrival;
    }
};

// Climbs from the node to the root, so steps are gathered leaf first and reversed at the end. A
// child with z 2 and arrival 7 directly under the root gives {2, false, 7}, {0, true, 0}; the root
// itself gives just {0, true, 0}. The first step that differs decides the order.
std::vector<DrawingStep> drawingKey(const Node* node, const Node* root) {
    std::vector<DrawingStep> key{{0, true, 0}};
    for (; node != root; node = node->getParent()) {
        if (node == nullptr || !node->isVisible()) return {};
        key.push_back({node->getLocalZOrder(), false, node->getOrderOfArrival()});
    }
    // The loop ends at the root without testing it, so a hidden scene is caught here.
    if (!root->isVisible()) return {};
    std::reverse(key.begin(), key.end());
    return key;
}

// Follows the parent links as they are now, so a subtree already detached from the ancestor no
// longer matches.
bool isDescendantOrSelf(const Node* node, const Node* ancestor) {
    for (; node != nullptr; node = node->getParent()) {
        if (node == ancestor) return true;
    }
    return false;
}
}  // namespace

EventDispatcher::EventDispatcher() = default;

EventDispatcher::~EventDispatcher() {
    for (auto& listener : listeners_)
        listener->registered_ = false;
}

// Runs before the add methods write to the listener, so a refused one keeps its old node and
// priority. A listener can be registered once at a time, since its node, priority and claims are
// stored in the listener itself.
bool EventDispatcher::prepareToAdd(EventListener* listener) {
    FAIL_COND_RETURN(listener == nullptr, false, "error! addEventListener: the listener is null");
    FAIL_COND_RETURN(listener->registered_, false,
                     "error! addEventListener: the listener is already registered");
    FAIL_COND_RETURN(!listener->checkAvailable(), false,
                     "error! addEventListener: the listener lacks its callbacks");
    return true;
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!prepareToAdd(listener)) return;
    FAIL_COND_RETURN_VOID(node == nullptr, "error! addEventListenerWithSceneGraphPriority: the node is null");
    listener->node_ = node;
    listener->fixedPriority_ = 0;
    listener->registered_ = true;
    listeners_.emplace_back(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority) {
    if (!prepareToAdd(listener)) return;
    FAIL_COND_RETURN_VOID(fixedPriority == 0,
                          "error! addEventListenerWithFixedPriority: priority 0 is the scene graph's");
    listener->node_ = nullptr;
    listener->fixedPriority_ = fixedPriority;
    listener->registered_ = true;
    listeners_.emplace_back(listener);
}

EventListenerCustom* EventDispatcher::addCustomEventListener(const std::string& eventName,
                                                             std::function<void(EventCustom*)> callback) {
    EventListenerCustom* listener = EventListenerCustom::create(eventName, std::move(callback));
    addEventListenerWithFixedPriority(listener, 1);
    return listener->isRegistered() ? listener : nullptr;
}

void EventDispatcher::unregister(EventListener* listener) {
    // A running dispatch may have this listener in its snapshot; the cleared flag makes
    // deliverable refuse it there.
    listener->registered_ = false;
    if (listener->type_ == EventListener::Type::TouchOneByOne) {
        // Claims must not outlive the registration, or a listener added again could receive moves
        // of a touch it did not accept since.
        static_cast<EventListenerTouchOneByOne*>(listener)->claimed_.clear();
    }
    // A dispatch in progress holds its own references, so erasing here never frees a listener being called.
    auto it = std::find(listeners_.begin(), listeners_.end(), listener);
    if (it != listeners_.end()) listeners_.erase(it);
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    // Compares addresses before touching the listener: a layer's destructor may pass one that an earlier
    // removal already released.
    auto it = std::find(listeners_.begin(), listeners_.end(), listener);
    if (it == listeners_.end()) return;
    RefPtr<EventListener> keep = *it;
    unregister(keep);
}

void EventDispatcher::removeEventListenersForTarget(Node* node, bool recursive) {
    if (node == nullptr) return;
    // Collected first because unregister erases from listeners_, which would invalidate this
    // loop's iterators.
    std::vector<RefPtr<EventListener>> matching;
    for (auto& listener : listeners_) {
        if (listener->node_ != nullptr &&
            (recursive ? isDescendantOrSelf(listener->node_, node) : listener->node_ == node)) {
            matching.push_back(listener);
        }
    }
    for (auto& listener : matching)
        unregister(listener);
}

void EventDispatcher::removeCustomEventListeners(const std::string& eventName) {
    std::vector<RefPtr<EventListener>> matching;
    for (auto& listener : listeners_) {
        if (listener->type_ == EventListener::Type::Custom &&
            static_cast<EventListenerCustom*>(listener.get())->eventName_ == eventName) {
            matching.push_back(listener);
        }
    }
    for (auto& listener : matching)
        unregister(listener);
}

void EventDispatcher::removeAllEventListeners() {
    std::vector<RefPtr<EventListener>> all = listeners_;
    for (auto& listener : all)
        unregister(listener);
}

// Acts on the listeners registered at this moment; one added to the node later is untouched. A
// paused listener keeps its claims, so after a resume it gets the later moves of a touch that is
// still down.
void EventDispatcher::pauseEventListenersForTarget(Node* node, bool recursive) {
    for (auto& listener : listeners_) {
        if (listener->node_ != nullptr &&
            (recursive ? isDescendantOrSelf(listener->node_, node) : listener->node_ == node)) {
            listener->paused_ = true;
        }
    }
}

void EventDispatcher::resumeEventListenersForTarget(Node* node, bool recursive) {
    for (auto& listener : listeners_) {
        if (listener->node_ != nullptr &&
            (recursive ? isDescendantOrSelf(listener->node_, node) : listener->node_ == node)) {
            listener->paused_ = false;
        }
    }
}

bool EventDispatcher::deliverable(const EventListener& listener) const {
    return listener.registered_ && listener.enabled_ && !listener.paused_;
}

// Returns its own references, so handlers may add and remove listeners during the dispatch; one
// added then does not get the current event.
std::vector<RefPtr<EventListener>> EventDispatcher::collect(Event& event) const {
    std::vector<EventListener*> before, sceneGraph, after;
    for (const auto& listener : listeners_) {
        if (!deliverable(*listener)) continue;
        if (event.getType() == Event::Type::Touch) {
            if (listener->type_ != EventListener::Type::TouchOneByOne) continue;
        } else {
            if (listener->type_ != EventListener::Type::Custom) continue;
            if (static_cast<EventListenerCustom*>(listener.get())->eventName_ !=
                static_cast<EventCustom&>(event).getEventName()) {
                continue;
            }
        }
        if (listener->fixedPriority_ < 0) {
            before.push_back(listener.get());
        } else if (listener->fixedPriority_ > 0) {
            after.push_back(listener.get());
        } else {
            sceneGraph.push_back(listener.get());
        }
    }
    // listeners_ is in registration order, so stable sorts keep it among equals.
    auto byPriority = [](const EventListener* a, const EventListener* b) {
        return a->fixedPriority_ < b->fixedPriority_;
    };
    std::stable_sort(before.begin(), before.end(), byPriority);
    std::stable_sort(after.begin(), after.end(), byPriority);

    // Holds one key per node, shared by all listeners on it. A node without a key draws nothing
    // and its listeners are dropped below; with no running scene that is every scene-graph
    // listener, while fixed-priority ones still get the event.
    std::unordered_map<const Node*, std::vector<DrawingStep>> order;
    const Scene* root = Director::getInstance()->getRunningScene();
    if (root != nullptr) {
        for (const EventListener* listener : sceneGraph) {
            if (order.count(listener->node_)) continue;
            std::vector<DrawingStep> key = drawingKey(listener->node_, root);
            if (!key.empty()) order.emplace(listener->node_, std::move(key));
        }
    }
    sceneGraph.erase(
        std::remove_if(sceneGraph.begin(), sceneGraph.end(),
                       [&](const EventListener* listener) { return !order.count(listener->node_); }),
        sceneGraph.end());
    // The node drawn last hears first.
    std::stable_sort(sceneGraph.begin(), sceneGraph.end(),
                     [&](const EventListener* a, const EventListener* b) {
                         // The operands are swapped to sort in descending order: of two siblings
                         // with z 0 and z 5, the z 5 node is called first. Listeners on one node
                         // compare equal and keep registration order.
                         return order.at(b->node_) < order.at(a->node_);
                     });

    std::vector<RefPtr<EventListener>> result;
    result.reserve(before.size() + sceneGraph.size() + after.size());
    for (auto* list : {&before, &sceneGraph, &after}) {
        for (EventListener* listener : *list)
            result.emplace_back(listener);
    }
    return result;
}

void EventDispatcher::dispatchEvent(Event* event) {
    if (event == nullptr || !enabled_) return;
    if (event->getType() == Event::Type::Touch) {
        dispatchTouchEvent(static_cast<EventTouch&>(*event));
        return;
    }
    auto& custom = static_cast<EventCustom&>(*event);
    for (auto& listener : collect(*event)) {
        // Read again each round: a handler may switch the dispatcher off, which ends delivery to
        // the rest of the snapshot.
        if (!enabled_) break;
        if (!deliverable(*listener)) continue;
        event->setCurrentTarget(listener->node_);
        RefPtr<Node> keepNode(listener->node_);
        static_cast<EventListenerCustom*>(listener.get())->callback_(&custom);
        if (event->isStopped()) break;
    }
}

void EventDispatcher::dispatchCustomEvent(const std::string& eventName, void* userData) {
    EventCustom event(eventName, userData);
    dispatchEvent(&event);
}

void EventDispatcher::dispatchTouchEvent(EventTouch& event) {
    Touch* touch = event.getTouch();
    const int id = touch->getId();
    for (auto& entry : collect(event)) {
        if (!enabled_) break;
        auto* listener = static_cast<EventListenerTouchOneByOne*>(entry.get());
        if (!deliverable(*listener)) continue;
        event.setCurrentTarget(listener->node_);
        // The handler may remove its own node (a dialog closing itself); keep it alive until the handler
        // returns.
        RefPtr<Node> keepNode(listener->node_);
        bool claimed = false;
        switch (event.getPhase()) {
            case TouchPhase::Began:
                claimed = listener->onTouchBegan(touch, &event);
                // The handler may have removed its own listener, which cleared the claims;
                // recording one now would leave it stale on an unregistered listener.
                if (claimed && listener->registered_) listener->claimed_.push_back(id);
                break;
            case TouchPhase::Moved:
                claimed = listener->hasClaimed(id);
                if (claimed && listener->onTouchMoved) listener->onTouchMoved(touch, &event);
                break;
            case TouchPhase::Ended:
            case TouchPhase::Cancelled: {
                claimed = listener->hasClaimed(id);
                if (!claimed) break;
                auto& ids = listener->claimed_;
                // The claim goes before the handler runs, so a dispatch started inside the handler
                // no longer finds it. The local flag stays true for the swallow test below.
                ids.erase(std::remove(ids.begin(), ids.end(), id), ids.end());
                auto& handler = event.getPhase() == TouchPhase::Ended ? listener->onTouchEnded
                                                                      : listener->onTouchCancelled;
                if (handler) handler(touch, &event);
                break;
            }
        }
        // Swallowing needs a claim: a swallowing listener that turns the touch down in Began lets
        // it pass to the next one, and the first that accepts it ends the round.
        if ((claimed && listener->swallow_) || event.isStopped()) break;
    }
}

void EventDispatcher::dispatchTouch(TouchPhase phase, int id, Point designPoint) {
    auto it = touches_.find(id);
    // Held here as well as in touches_: a handler that starts the same id again replaces the map's touch
    // while this dispatch still hands the old one to the listeners after it.
    RefPtr<Touch> touch;
    if (phase == TouchPhase::Began) {
        // A second Began for an id that is still down cancels the first touch at its last location
        // before the new one starts. That call erases the map entry, so the iterator must not be
        // used after it.
        if (it != touches_.end()) dispatchTouch(TouchPhase::Cancelled, id, it->second->getLocation());
        touch = RefPtr<Touch>::adopt(new Touch(id, designPoint));
        touches_[id] = touch;
    } else {
        if (it == touches_.end()) return;
        touch = it->second;
        touch->moveTo(designPoint);
    }
    EventTouch event(phase, touch.get());
    // Touches are tracked even while the dispatcher is off, so an id lifted in that time does not
    // stay in touches_.
    if (enabled_) dispatchTouchEvent(event);
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) forgetTouch(id);
}

void EventDispatcher::forgetTouch(int id) {
    // A listener passed over in the last phase, being paused, disabled or on a hidden node, still
    // holds its claim; left there, it would get moves of the next touch with this id without
    // having accepted it.
    for (auto& listener : listeners_) {
        if (listener->type_ != EventListener::Type::TouchOneByOne) continue;
        auto& ids = static_cast<EventListenerTouchOneByOne*>(listener.get())->claimed_;
        ids.erase(std::remove(ids.begin(), ids.end(), id), ids.end());
    }
    touches_.erase(id);
}

void EventDispatcher::reset() {
    removeAllEventListeners();
    // Touches still down get no Cancelled call; their later moves and ends find no entry and are
    // ignored.
    touches_.clear();
    enabled_ = true;
}

}  // namespace engine
