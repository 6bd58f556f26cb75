#pragma once

#include <deque>
#include <limits>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"

namespace engine {
class EventListenerTouchOneByOne;
class Layer;
class MenuItem;
class Touch;
}  // namespace engine

namespace player {

class Overlay;

// Shows the desktop player's modal overlays one at a time, in the order they were pushed, on top of whatever
// scene runs.
//
// The overlay on show lives in one layer that the host keeps as the topmost child of the running scene: when
// the scene is replaced (or the layer is taken off or covered), the next frame puts it back on top of the
// new scene before anything is drawn, so an overlay outlives the screen that opened it, and it appears in
// scene dumps and screenshots like any node.
//
// While an overlay is queued, one touch listener with the lowest fixed priority hears every touch first and
// swallows it: a touch on a button of the overlay on show presses it (lifted on it, the button fires), any
// other touch reaches nothing below. Time reaches the overlay on show through a frame update of the host
// itself, not of a node, so clean-up of a replaced scene cannot stop a countdown.
//
// An overlay that covers the application sends it to the background while it is on show (the frame loop
// stops, so the game's clock and actions stand still) and brings it back to the foreground when it closes,
// before the overlay's answer runs, as a phone does when another application's screen comes and goes.
// Meanwhile the host runs the overlay's time and draws the frozen scene with the overlay through the
// director's stopped step.
//
// Main thread only. The host stops listening and updating when its queue empties.
class OverlayHost {
public:
    static constexpr int kTouchPriority = std::numeric_limits<int>::min();
    static constexpr int kZOrder = std::numeric_limits<int>::max();
    static constexpr const char* kLayerName = "overlays";

    OverlayHost();
    ~OverlayHost();
    OverlayHost(const OverlayHost&) = delete;
    OverlayHost& operator=(const OverlayHost&) = delete;

    // Queues an overlay (retained); it shows at once when nothing else is on show.
    void push(Overlay* overlay);
    // The overlay on show, or null.
    Overlay* current() const;
    size_t queued() const { return queue_.size(); }
    // The layer the overlay on show sits in.
    engine::Layer* layer() const { return layer_.get(); }

private:
    friend class Overlay;

    void remove(Overlay* overlay);
    void showFront();
    void listen();
    void stopListening();
    void tick(double dt);
    // Makes the layer the topmost child of the running scene.
    void attach();
    // Background or foreground for the application, as the overlay on show covers it or not.
    void coverApplication(bool cover);

    bool touchBegan(engine::Touch* touch);
    void touchMoved(engine::Touch* touch);
    void touchEnded(engine::Touch* touch);
    void touchCancelled(engine::Touch* touch);

    engine::RefPtr<engine::Layer> layer_;
    std::deque<engine::RefPtr<Overlay>> queue_;
    engine::RefPtr<engine::EventListenerTouchOneByOne> listener_;
    bool listening_ = false;
    bool covering_ = false;
    engine::Size laidOutFor_;
    // The overlay the last touch began on: a lift counts as a tap on the overlay only there.
    engine::RefPtr<Overlay> touchedOverlay_;
    // The button a finger went down on, and that finger.
    engine::RefPtr<engine::MenuItem> pressed_;
    int pressedTouch_ = -1;
};

}  // namespace player
