#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

// One finger (or the mouse) from touch-down to touch-up. Locations are design units, origin at the bottom
// left, y up; the window's coordinates are converted before any listener sees a touch.
class Touch : public Ref {
public:
    Touch(int id, Point location) : id_(id), start_(location), previous_(location), location_(location) {}

    int getId() const { return id_; }
    Point getLocation() const { return location_; }
    // Where the previous event of this touch was (the start for the first event).
    Point getPreviousLocation() const { return previous_; }
    Point getStartLocation() const { return start_; }
    Point getDelta() const { return location_ - previous_; }

    void moveTo(Point location) {
        previous_ = location_;
        location_ = location;
    }

private:
    int id_;
    Point start_;
    Point previous_;
    Point location_;
};

}  // namespace engine
