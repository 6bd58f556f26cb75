#pragma once

#include "engine/actions/ProgressTo.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Sprite.h"

namespace engine {

// The bar-type progress view: shows the part of a sprite's picture that its percentage (0 to 100) uncovers.
// Anchor (0.5, 0.5), content size of the sprite. Along each axis the bar change rate says how much the shown
// part shrinks with the percentage (1: from the full picture at 100 to nothing at 0; 0: not at all), and the
// midpoint says where it shrinks to ((0, y): towards the left edge, (1, y): the right edge, 0.5: the centre).
// A ProgressTo action drives the percentage.
class ProgressBar : public Node, public ProgressTarget {
public:
    // Public for createAutoreleased; made through `create`, never on the stack.
    ProgressBar();
    // Null for a null sprite.
    static ProgressBar* create(Sprite* sprite);

    Sprite* getSprite() const { return sprite_.get(); }
    void setMidpoint(Point midpoint) { midpoint_ = midpoint; }
    Point getMidpoint() const { return midpoint_; }
    void setBarChangeRate(Point rate) { rate_ = rate; }
    Point getBarChangeRate() const { return rate_; }
    // Width of the picture's left and right ends (0 by default): when set, the shown part is drawn with both
    // ends of the picture whole at its edges and the picture's middle cut instead, so a bar with rounded ends
    // stays rounded at any percentage. A part narrower than both ends shows the outer halves of them.
    void setCapWidth(float width) { capWidth_ = width; }
    float getCapWidth() const { return capWidth_; }
    // Clamped to 0..100.
    void setPercentage(float percentage) override;
    float getPercentage() const override { return percentage_; }
    // The shown part in the bar's own coordinates.
    Rect getShownRect() const;

    void draw(Renderer& renderer, const AffineTransform& transform, float alpha) override;

private:
    RefPtr<Sprite> sprite_;
    Point midpoint_{0.5f, 0.5f};
    Point rate_{1, 1};
    float percentage_ = 0;
    float capWidth_ = 0;
};

}  // namespace engine
