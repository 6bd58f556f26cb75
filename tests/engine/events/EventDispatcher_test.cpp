/*
 * Exercises delivery of touches and custom events to registered listeners. A touch goes first to
 * negative fixed priorities, then to node listeners from the topmost drawn node down, then to
 * positive priorities. Listeners that claim it when it begins hear its later phases, and a
 * swallowing claimer hides it from those further down. Most tests write "name:phase" entries into
 * `heard` and compare the whole sequence, so order, missing calls and surplus calls are checked
 * together. Others alter listeners, nodes or the dispatcher's switch in the middle of a dispatch.
 */
#include "engine/events/EventDispatcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/scene/Layer.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::EventCustom;
using engine::EventDispatcher;
using engine::EventListenerCustom;
using engine::EventListenerTouchOneByOne;
using engine::Node;
using engine::Point;
using engine::Touch;

class EventDispatcherTest : public testing_support::EngineFixture {
protected:
    EventDispatcher& dispatcher() { return *director().getEventDispatcher(); }

    // A touch listener on `node` that records "name:phase" and claims touches when `claim` is set.
    EventListenerTouchOneByOne* listen(Node* node, const std::string& name, bool claim = true,
                                       bool swallow = false) {
        // The handlers copy `name` and `claim` because they run long after this call has returned.
        // They also use the fixture's `heard`, so the fixture must outlive the listener.
        auto* listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(swallow);
        listener->onTouchBegan = [this, name, claim](Touch*, engine::Event*) {
            // Recorded before the claim is answered, so a declined touch still leaves a "began"
            // entry but no later ones.
            heard.push_back(name + ":began");
            return claim;
        };
        listener->onTouchMoved = [this, name](Touch*, engine::Event*) { heard.push_back(name + ":moved"); };
        listener->onTouchEnded = [this, name](Touch*, engine::Event*) { heard.push_back(name + ":ended"); };
        listener->onTouchCancelled = [this, name](Touch*, engine::Event*) {
            heard.push_back(name + ":cancelled");
        };
        dispatcher().addEventListenerWithSceneGraphPriority(listener, node);
        return listener;
    }

    // The parent owns the new node, and the returned pointer is valid only while something keeps
    // it there.
    Node* addNode(Node* parent, int z = 0) {
        Node* node = Node::create();
        parent->addChild(node, z);
        return node;
    }

    std::vector<std::string> heard;
};

using Heard = std::vector<std::string>;

// Listeners hear a touch in reverse drawing order. The nodes are drawn as behind, lower, child,
// upper, high, so "high" hears first and "behind" last.
TEST_F(EventDispatcherTest, TopmostDrawnNodeHearsFirst) {
    Node* lower = addNode(scene(), 0);
    Node* upper = addNode(scene(), 0);  // same z, added later: drawn above
    Node* child = addNode(lower, 0);    // drawn after its parent
    Node* behind = addNode(lower, -1);  // drawn before its parent
    Node* high = addNode(scene(), 5);
    listen(lower, "lower");
    listen(upper, "upper");
    listen(child, "child");
    listen(behind, "behind");
    listen(high, "high");
    // The listeners claim without swallowing, so the touch reaches all five, and its end follows
    // the same order as its start.
    tap({1, 1});
    EXPECT_EQ(heard, (Heard{"high:began", "upper:began", "child:began", "lower:began", "behind:began",
                            "high:ended", "upper:ended", "child:ended", "lower:ended", "behind:ended"}));
}

// Both conditions are needed to hide a touch: the listener must swallow and must also claim. "top"
// swallows but declines, so the touch passes on to "swallower", which claims it and ends the
// search.
TEST_F(EventDispatcherTest, SwallowingHidesClaimedTouchesFromThoseBelow) {
    Node* below = addNode(scene());
    Node* declining = addNode(scene());
    Node* swallower = addNode(scene());
    Node* top = addNode(scene());
    listen(below, "below");
    listen(swallower, "swallower", true, true);
    listen(declining, "declining", false, true);
    listen(top, "top", false, true);
    // The last argument asks for one intermediate move, hence the single "moved" entry.
    drag({1, 1}, {5, 5}, 1);
    EXPECT_EQ(heard, (Heard{"top:began", "swallower:began", "swallower:moved", "swallower:ended"}));

    // A swallowing listener that declines a touch lets it through.
    heard.clear();
    // Hiding the node takes its listener out of the running without unregistering it, so the touch
    // now travels down to "below".
    swallower->setVisible(false);
    tap({1, 1});
    EXPECT_EQ(heard, (Heard{"top:began", "declining:began", "below:began", "below:ended"}));
}

TEST_F(EventDispatcherTest, FixedPrioritiesSurroundTheSceneGraph) {
    Node* node = addNode(scene());
    listen(node, "graph");
    // Registered out of order so that the result depends on the priority values alone. Lower
    // numbers hear first, and the scene graph takes the place of 0.
    for (int priority : {2, -1, 1, -5}) {
        auto* listener = EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this, priority](Touch*, engine::Event*) {
            heard.push_back(std::to_string(priority));
            // Declining keeps the listener from affecting the others, and the "began" order can be
            // seen in full.
            return false;
        };
        dispatcher().addEventListenerWithFixedPriority(listener, priority);
    }
    touchDown({0, 0});
    EXPECT_EQ(heard, (Heard{"-5", "-1", "graph:began", "1", "2"}));
}

TEST_F(EventDispatcherTest, HiddenAndOffstageNodesHearNothing) {
    Node* hiddenParent = addNode(scene());
    hiddenParent->setVisible(false);
    listen(addNode(hiddenParent), "hidden child");
    Node* offstage = Node::create();
    // Without a parent the node would be destroyed once the pool drains. The extra reference keeps
    // it alive, so that its silence comes from being outside the scene.
    offstage->retain();
    listen(offstage, "offstage");
    Node* paused = addNode(scene());
    listen(paused, "paused");
    dispatcher().pauseEventListenersForTarget(paused);
    tap({0, 0});
    EXPECT_TRUE(heard.empty());

    dispatcher().resumeEventListenersForTarget(paused);
    hiddenParent->setVisible(true);
    tap({0, 0});
    // "paused" comes first because its node was added after the hidden parent and is drawn above
    // it. The offstage listener remains silent.
    EXPECT_EQ(heard, (Heard{"paused:began", "hidden child:began", "paused:ended", "hidden child:ended"}));
    // Balances the retain() above.
    offstage->release();
}

TEST_F(EventDispatcherTest, SwitchedOffNothingIsDelivered) {
    Node* node = addNode(scene());
    listen(node, "node");
    int custom = 0;
    dispatcher().addCustomEventListener("kEvent", [&](EventCustom*) { ++custom; });

    // The touch begins while the dispatcher is on, so its move and end fall into the time when it
    // is off.
    touchDown({0, 0});
    dispatcher().setEnabled(false);
    touchMove({1, 1});
    touchUp({1, 1});
    dispatcher().dispatchCustomEvent("kEvent");
    tap({2, 2});
    EXPECT_EQ(heard, (Heard{"node:began"}));
    EXPECT_EQ(custom, 0);
    // Tracking must not keep a touch whose end was not delivered, or its id would still count as
    // down after switching on again.
    EXPECT_EQ(dispatcher().activeTouchCount(), 0u);

    dispatcher().setEnabled(true);
    tap({3, 3});
    dispatcher().dispatchCustomEvent("kEvent");
    // The missed "ended" of the first touch is not delivered late; the new entries belong to the
    // new tap.
    EXPECT_EQ(heard, (Heard{"node:began", "node:began", "node:ended"}));
    EXPECT_EQ(custom, 1);
}

TEST_F(EventDispatcherTest, SwitchingOffInsideAHandlerStopsTheRestOfThatDispatch) {
    Node* lower = addNode(scene());
    Node* upper = addNode(scene());
    listen(lower, "lower");
    auto* listener = listen(upper, "upper");
    // Replaces the handler after registration, which works because the handler is looked up when
    // the event is delivered.
    listener->onTouchEnded = [this](Touch*, engine::Event*) {
        heard.push_back("upper:ended");
        dispatcher().setEnabled(false);
    };
    tap({0, 0});
    // "lower" had claimed the touch, yet it hears no end because the switch went off before its
    // turn.
    EXPECT_EQ(heard, (Heard{"upper:began", "lower:began", "upper:ended"}));
}

TEST_F(EventDispatcherTest, ListenersAddedOrRemovedDuringADispatch) {
    Node* lower = addNode(scene());
    Node* upper = addNode(scene());
    // Placed on the lower node so that the remover above is called first and can still prevent its
    // turn.
    auto* removed = listen(lower, "removed");
    // Keeps the object alive after its removal, so that isRegistered() can be asked of it.
    removed->retain();
    auto* remover = EventListenerTouchOneByOne::create();
    remover->onTouchBegan = [&](Touch*, engine::Event*) {
        heard.push_back("remover:began");
        dispatcher().removeEventListener(removed);
        // Added in mid-dispatch, so the listener does not hear the touch being delivered, only
        // later ones.
        listen(upper, "added");
        return true;
    };
    dispatcher().addEventListenerWithSceneGraphPriority(remover, upper);
    touchDown({0, 0});
    EXPECT_EQ(heard, (Heard{"remover:began"}));
    EXPECT_FALSE(removed->isRegistered());
    // The remover claimed the touch but has no onTouchEnded; an unset handler is skipped.
    touchUp({0, 0});
    EXPECT_EQ(heard, (Heard{"remover:began"})) << "the added listener did not claim this touch";
    heard.clear();
    dispatcher().removeEventListener(remover);
    tap({0, 0});
    EXPECT_EQ(heard, (Heard{"added:began", "added:ended"}));
    removed->release();
}

TEST_F(EventDispatcherTest, AHandlerMayRemoveItsOwnNode) {
    auto* dialog = engine::Layer::create();
    scene()->addChild(dialog);
    stepFrames(1);  // only the scene holds the dialog now
    auto* listener = listen(dialog, "dialog", true, true);
    listener->onTouchEnded = [&](Touch*, engine::Event*) {
        heard.push_back("dialog:ended");
        // Drops the last reference to the dialog while its own handler is still on the stack, so
        // the dispatcher must not depend on the node once the handler returns.
        dialog->removeFromParent();
    };
    tap({0, 0});
    EXPECT_EQ(heard, (Heard{"dialog:began", "dialog:ended"}));
    EXPECT_EQ(scene()->getChildrenCount(), 0u);
    EXPECT_EQ(dispatcher().listenerCount(), 0u) << "a dying node takes its listeners with it";
}

// The integer travels inside the user data pointer itself. Zero, negative and large values are
// included because each must come back unchanged.
TEST_F(EventDispatcherTest, CustomEventsCarryAnIntegerInTheirUserData) {
    std::vector<int> received;
    std::vector<std::string> order;
    auto* second = EventListenerCustom::create("kBuyLayerCallBackEvent", [&](EventCustom* event) {
        order.push_back("priority 2");
        received.push_back(event->getUserDataInt());
    });
    dispatcher().addEventListenerWithFixedPriority(second, 2);
    // Registered after the priority 2 listener but called before it, so priority decides over
    // insertion order.
    dispatcher().addCustomEventListener("kBuyLayerCallBackEvent", [&](EventCustom* event) {
        order.push_back("priority 1");
        EXPECT_EQ(engine::userDataToInt(event->getUserData()), event->getUserDataInt());
    });
    dispatcher().addCustomEventListener("kOtherEvent", [&](EventCustom*) { order.push_back("other"); });

    for (int value : {1, 0, 60, -5, 1000000}) {
        dispatcher().dispatchCustomEvent("kBuyLayerCallBackEvent", engine::userDataFromInt(value));
    }
    EXPECT_EQ(received, (std::vector<int>{1, 0, 60, -5, 1000000}));
    EXPECT_EQ(order[0], "priority 1");
    EXPECT_EQ(order[1], "priority 2");
    // Five events for two listeners make ten entries; the listener for the other event name adds
    // none.
    EXPECT_EQ(order.size(), 10u);

    // Removes both listeners of that name, so the next event leaves `received` at 5 entries and
    // only the "kOtherEvent" listener is still counted.
    dispatcher().removeCustomEventListeners("kBuyLayerCallBackEvent");
    dispatcher().dispatchCustomEvent("kBuyLayerCallBackEvent", engine::userDataFromInt(7));
    dispatcher().dispatchCustomEvent("kStarsAddEvent", engine::userDataFromInt(1));  // nobody listens
    EXPECT_EQ(received.size(), 5u);
    EXPECT_EQ(dispatcher().listenerCount(), 1u);
}

TEST_F(EventDispatcherTest, RemovalByTarget) {
    Node* layer = addNode(scene());
    Node* child = addNode(layer);
    listen(layer, "layer");
    listen(child, "child");
    auto* custom = EventListenerCustom::create("kEvent", [](EventCustom*) {});
    dispatcher().addEventListenerWithSceneGraphPriority(custom, layer);
    // Covers every kind of listener on the node, the touch listener and the custom one alike, but
    // leaves the child's in place.
    dispatcher().removeEventListenersForTarget(layer);
    EXPECT_FALSE(custom->isRegistered());
    tap({0, 0});
    EXPECT_EQ(heard, (Heard{"child:began", "child:ended"}));

    listen(layer, "layer");
    // With true the removal also reaches the child nodes, so the child's earlier listener goes
    // together with the new one.
    dispatcher().removeEventListenersForTarget(layer, true);
    EXPECT_EQ(dispatcher().listenerCount(), 0u);

    // A destructor that removes its saved handle after the target removal released it.
    auto* stale = listen(layer, "layer");
    // Drains the pool, which leaves the dispatcher with the last reference to the listener.
    stepFrames(1);
    dispatcher().removeEventListenersForTarget(layer);
    // The object behind `stale` is already gone, so the dispatcher may compare the pointer with
    // its entries but must not follow it.
    dispatcher().removeEventListener(stale);
    EXPECT_EQ(dispatcher().listenerCount(), 0u);
}

// Five registrations are tried and four are refused with a logged error: no onTouchBegan, the
// fixed priority 0, a null node, and a listener that is already registered.
TEST_F(EventDispatcherTest, RegistrationMistakesAreRefused) {
    engine::LogCapture capture;
    auto* noBegan = EventListenerTouchOneByOne::create();
    dispatcher().addEventListenerWithSceneGraphPriority(noBegan, scene());
    auto* fine = EventListenerTouchOneByOne::create();
    fine->onTouchBegan = [](Touch*, engine::Event*) { return true; };
    // Zero is the place of the scene graph and therefore not a valid fixed priority. The refusal
    // leaves the listener unregistered and free to be used again.
    dispatcher().addEventListenerWithFixedPriority(fine, 0);
    dispatcher().addEventListenerWithSceneGraphPriority(fine, nullptr);
    // The one valid call, which also shows that the two refusals before it left no trace on the
    // listener.
    dispatcher().addEventListenerWithSceneGraphPriority(fine, scene());
    dispatcher().addEventListenerWithFixedPriority(fine, 1);
    EXPECT_EQ(capture.countPrefix("error!"), 4u);
    EXPECT_EQ(dispatcher().listenerCount(), 1u);
}

TEST_F(EventDispatcherTest, TouchesTrackTheirLocationsInDesignUnits) {
    std::vector<Point> seen;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](Touch* touch, engine::Event*) {
        seen.push_back(touch->getLocation());
        return true;
    };
    listener->onTouchMoved = [&](Touch* touch, engine::Event*) {
        // Both locations are recorded, so one move gives two entries, the old point and then the
        // new one.
        seen.push_back(touch->getPreviousLocation());
        seen.push_back(touch->getLocation());
    };
    listener->onTouchEnded = [&](Touch* touch, engine::Event*) { seen.push_back(touch->getStartLocation()); };
    dispatcher().addEventListenerWithSceneGraphPriority(listener, scene());

    director().setFrameSize(320, 568);  // half the design size: one window pixel is two design units
    director().injectWindowTouch(engine::TouchPhase::Began, 3, {10, 0});
    director().injectWindowTouch(engine::TouchPhase::Moved, 3, {20, 568});
    director().injectWindowTouch(engine::TouchPhase::Ended, 3, {20, 568});
    // Window (10, 0) becomes (20, 1136) and window (20, 568) becomes (40, 0), as y is flipped. The
    // last entry is the start location, which the move did not change.
    EXPECT_EQ(seen, (std::vector<Point>{{20, 1136}, {20, 1136}, {40, 0}, {20, 1136}}));
}

// An id stands for one touch at a time. The listener that claimed the first touch is told of its
// cancellation before the second begins, so no claim is left open.
TEST_F(EventDispatcherTest, ASecondDownOnTheSameIdCancelsTheFirst) {
    listen(scene(), "scene");
    touchDown({0, 0});
    touchDown({5, 5});
    touchUp({5, 5});
    touchUp({5, 5});  // no longer down: ignored
    EXPECT_EQ(heard, (Heard{"scene:began", "scene:cancelled", "scene:began", "scene:ended"}));
}

TEST_F(EventDispatcherTest, ATouchRestartedByAHandlerStaysValidForTheRestOfItsDispatch) {
    std::vector<Point> seenBelow;
    Node* lower = addNode(scene());
    Node* upper = addNode(scene());
    auto* below = EventListenerTouchOneByOne::create();
    below->onTouchBegan = [&](Touch* touch, engine::Event*) {
        seenBelow.push_back(touch->getLocation());
        return false;
    };
    dispatcher().addEventListenerWithSceneGraphPriority(below, lower);
    bool restarted = false;
    auto* restarter = EventListenerTouchOneByOne::create();
    restarter->onTouchBegan = [&](Touch*, engine::Event*) {
        // A second finger-down on the same id from inside the first one's dispatch replaces the touch.
        if (!restarted) {
            // Set before the nested touchDown(), which calls this same handler again; set
            // afterwards, the handler would recurse without end.
            restarted = true;
            touchDown({9, 9});
        }
        return false;
    };
    dispatcher().addEventListenerWithSceneGraphPriority(restarter, upper);
    touchDown({1, 1});
    // The nested dispatch runs to its end first, so (9, 9) is seen before (1, 1). The outer touch
    // has been replaced by then, but its object must still be valid and keep its own location.
    EXPECT_EQ(seenBelow, (std::vector<Point>{{9, 9}, {1, 1}}));
    // Only the restarted touch is still tracked, since both used the same id.
    EXPECT_EQ(dispatcher().activeTouchCount(), 1u);
}

}  // namespace
