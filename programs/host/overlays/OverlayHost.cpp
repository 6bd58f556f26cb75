/*
 * Queues overlays and runs the front one: it places it in the running scene, passes it time and
 * turns touches into button presses. push starts the touch listener and the frame update, and
 * remove stops them once the queue is empty. An overlay leaves through its own close, which calls
 * remove, and the next in line is then shown. Time arrives either from the scheduler or, while the
 * application is covered, from the director's stopped step; both lead to tick.
 */
#include "programs/host/overlays/OverlayHost.h"

#include "engine/core/Director.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/platform/Application.h"
#include "engine/scene/Layer.h"
#include "engine/ui/MenuItem.h"
#include "programs/host/overlays/Overlay.h"

namespace player {

namespace {

engine::Director* director() {
    return engine::Director::getInstance();
}

// Per-frame updates run by ascending priority; the host comes right after the action manager.
constexpr int kUpdatePriority = engine::Scheduler::kSystemPriority + 1;

}  // namespace

OverlayHost::OverlayHost() : layer_(engine::Layer::create()) {
    layer_->setName(kLayerName);
    listener_ = engine::EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [this](engine::Touch* touch, engine::Event*) { return touchBegan(touch); };
    listener_->onTouchMoved = [this](engine::Touch* touch, engine::Event*) { touchMoved(touch); };
    listener_->onTouchEnded = [this](engine::Touch* touch, engine::Event*) { touchEnded(touch); };
    listener_->onTouchCancelled = [this](engine::Touch* touch, engine::Event*) { touchCancelled(touch); };
}

OverlayHost::~OverlayHost() {
    // The listener, the update and the stopped step all call back into this object, so they are
    // detached before anything is torn down.
    stopListening();
    if (covering_) director()->setStoppedStep(nullptr);
    for (engine::RefPtr<Overlay>& overlay : queue_)
        overlay->host_ = nullptr;
    queue_.clear();
    layer_->removeFromParentAndCleanup(true);
    layer_->removeAllChildren();
}

void OverlayHost::push(Overlay* overlay) {
    // An overlay that is already queued is ignored, so it cannot stand in the queue twice.
    if (!overlay || overlay->host_) return;
    overlay->host_ = this;
    queue_.emplace_back(overlay);
    listen();
    // A size of 1 means nothing else was on show; otherwise the overlay waits until remove()
    // reaches it.
    if (queue_.size() == 1) showFront();
}

Overlay* OverlayHost::current() const {
    return queue_.empty() ? nullptr : queue_.front().get();
}

void OverlayHost::remove(Overlay* overlay) {
    // Erasing the queue entry may release the last other reference, and the overlay is still used
    // below.
    const engine::RefPtr<Overlay> keep(overlay);
    const bool wasShown = overlay == current();
    for (auto it = queue_.begin(); it != queue_.end(); ++it) {
        if (*it == overlay) {
            queue_.erase(it);
            break;
        }
    }
    overlay->host_ = nullptr;
    if (touchedOverlay_ == overlay) touchedOverlay_.reset();
    // A waiting overlay was never added to the layer and has no pressed button, so there is
    // nothing more to undo.
    if (!wasShown) return;
    // The pressed button belonged to the overlay now leaving. Forgetting it here keeps a later
    // lift of that finger from firing it.
    if (pressed_) pressed_->unselected();
    pressed_.reset();
    pressedTouch_ = -1;
    overlay->removeFromParentAndCleanup(true);
    if (queue_.empty()) {
        stopListening();
        layer_->removeFromParentAndCleanup(true);
        coverApplication(false);
    } else {
        // The covered state is not reset in between, so when one covering overlay follows another
        // the application stays in the background without a brief return.
        showFront();
    }
}

void OverlayHost::showFront() {
    Overlay* front = current();
    // Remembered so that tick() lays the overlay out again only when the visible size differs.
    laidOutFor_ = director()->getVisibleSize();
    front->layout(laidOutFor_);
    layer_->addChild(front);
    attach();
    coverApplication(front->coversApplication());
}

void OverlayHost::coverApplication(bool cover) {
    // Only a change is passed on, which keeps the background and foreground calls in pairs.
    if (cover == covering_) return;
    covering_ = cover;
    engine::Application* application = engine::Application::getInstance();
    if (cover) {
        // With the frame loop stopped, this step has to do both jobs itself: advance the overlay
        // and draw.
        director()->setStoppedStep([this](double dt) {
            tick(dt);
            director()->drawScene();
        });
        if (application) application->applicationDidEnterBackground();
    } else {
        // Removed before the application resumes, so the overlay's time comes from the scheduler's
        // update again.
        director()->setStoppedStep(nullptr);
        if (application) application->applicationWillEnterForeground();
    }
}

void OverlayHost::listen() {
    if (listening_) return;
    listening_ = true;
    director()->getEventDispatcher()->addEventListenerWithFixedPriority(listener_, kTouchPriority);
    director()->getScheduler()->scheduleUpdate(this, kUpdatePriority, false, [this](double dt) { tick(dt); });
}

void OverlayHost::stopListening() {
    if (!listening_) return;
    listening_ = false;
    director()->getEventDispatcher()->removeEventListener(listener_);
    director()->getScheduler()->unscheduleUpdate(this);
}

void OverlayHost::attach() {
    engine::Scene* scene = director()->getRunningScene();
    if (!scene) return;
    // The parent is checked first, which also guarantees that the scene has a child when back() is
    // read.
    if (layer_->getParent() == scene && scene->getChildren().back() == layer_.get()) return;
    // Taken off without clean-up, so the overlay's own state survives the move.
    layer_->removeFromParentAndCleanup(false);
    scene->addChild(layer_, kZOrder);
}

void OverlayHost::tick(double dt) {
    Overlay* front = current();
    if (!front) return;
    // Repeated each frame because the scene may have been replaced, or another node put on top,
    // since the last one.
    attach();
    const engine::Size visible = director()->getVisibleSize();
    if (visible != laidOutFor_) {
        laidOutFor_ = visible;
        front->layout(visible);
    }
    // An overlay may close itself during its tick, as a countdown does at zero, and remove() then
    // drops the queue's reference.
    const engine::RefPtr<Overlay> keep(front);
    front->tick(dt);
}

bool OverlayHost::touchBegan(engine::Touch* touch) {
    Overlay* front = current();
    if (!front) return false;
    touchedOverlay_ = front;
    // Only one finger can hold a button. Further touches are still claimed, and so swallowed, but
    // press nothing.
    if (!pressed_) {
        if (engine::MenuItem* button = front->buttonAt(touch->getLocation())) {
            pressed_ = button;
            pressedTouch_ = touch->getId();
            button->selected();
        }
    }
    return true;
}

void OverlayHost::touchMoved(engine::Touch* touch) {
    // Other fingers do not affect the press. The holding finger may slide off the button, which
    // releases it visually, and back on to select it again.
    if (!pressed_ || touch->getId() != pressedTouch_) return;
    if (pressed_->containsWorldPoint(touch->getLocation()))
        pressed_->selected();
    else
        pressed_->unselected();
}

void OverlayHost::touchEnded(engine::Touch* touch) {
    // Held for the whole method, since a tap or a button's action may close the overlay.
    const engine::RefPtr<Overlay> front(current());
    if (!front) return;
    if (!pressed_) {
        // If the overlay under the finger closed before the lift, the next one is in front now and
        // must not take that lift as a tap of its own.
        if (front == touchedOverlay_) front->tappedOutsideButtons();
        return;
    }
    if (touch->getId() != pressedTouch_) return;
    // Taken out of pressed_ before activate(), because the action may close the overlay and so
    // enter remove(), which works on the same press state.
    const engine::RefPtr<engine::MenuItem> button = std::move(pressed_);
    pressedTouch_ = -1;
    button->unselected();
    // A lift away from the button cancels the press and does not count as a tap outside the
    // buttons.
    if (button->containsWorldPoint(touch->getLocation())) button->activate();
}

void OverlayHost::touchCancelled(engine::Touch* touch) {
    // A cancelled touch releases the button without activating it.
    if (!pressed_ || touch->getId() != pressedTouch_) return;
    pressed_->unselected();
    pressed_.reset();
    pressedTouch_ = -1;
}

}  // namespace player
