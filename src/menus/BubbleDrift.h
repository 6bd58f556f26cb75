#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/RefVector.h"
#include "engine/scene/Sprite.h"

namespace engine {
class Node;
}

namespace game {

// The three coloured bubbles that wander across the main menu and the mode selection. Each bubble moves on a
// cubic Bézier curve at 20 units a second to a random point of a coarse grid over the visible area, then
// picks the next point, for as long as its layer lives.
class BubbleDrift {
public:
    static constexpr int kBubbleCount = 3;
    static constexpr int kBubbleZOrder = 1;
    // Design units per second.
    static constexpr float kSpeed = 20;

    // 0 yellow, 1 pink, 2 blue.
    static std::string getBubbleImage(int index);
    // x = a * (r1 % 11 + 1) / 2, y = b * (r2 % 19 + 1) / 2 (integer division) with a = visible width / 6 and
    // b = visible height / 10, both truncated, in layer coordinates (the visible origin is not added).
    static engine::Point getRandomPos();

    // Puts the bubbles at random points of `layer` (tags 0 to 2, reusing a child with the tag) and starts
    // their moves.
    void createBezierBubleRandom(engine::Node* layer);
    // One curve from where the bubble is to a new random point; when it ends, the next one.
    void runBubblCirce(engine::Sprite* bubble);

    const engine::RefVector<engine::Sprite>& bubbles() const { return bubbles_; }

private:
    engine::RefVector<engine::Sprite> bubbles_;
};

}  // namespace game
