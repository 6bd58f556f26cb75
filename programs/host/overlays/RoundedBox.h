#pragma once

#include "engine/base/Color.h"
#include "engine/scene/Node.h"

namespace player {

// A filled rectangle with rounded corners covering the node's content size, in its node colour (and
// effective alpha). The overlays draw their cards, bars and buttons with it, so they need no pictures from
// the game's resources.
class RoundedBox : public engine::Node {
public:
    static RoundedBox* create(engine::Size size, float radius, engine::Color8 colour);

    // Clamped to half the shorter side.
    void setRadius(float radius) { radius_ = radius; }
    float getRadius() const { return radius_; }

    void draw(engine::Renderer& renderer, const engine::AffineTransform& transform, float alpha) override;

private:
    float radius_ = 0;
};

}  // namespace player
