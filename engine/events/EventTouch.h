/*
 * Carries one touch and its phase through a dispatch; the touch is held as a raw pointer, so it
 * must outlive the event.
 */
#pragma once

#include "engine/events/Event.h"

namespace engine {

class Touch;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// One touch changing phase.
class EventTouch : public Event {
public:
    EventTouch(TouchPhase phase, Touch* touch) : Event(Type::Touch), phase_(phase), touch_(touch) {}
    TouchPhase getPhase() const { return phase_; }
    Touch* getTouch() const { return touch_; }

private:
    TouchPhase phase_;
    Touch* touch_;
};

}  // namespace engine
