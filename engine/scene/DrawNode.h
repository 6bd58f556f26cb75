#pragma once

#include <vector>

#include "engine/scene/Node.h"

namespace engine {

// A node that draws filled discs in its own coordinates, multiplied by its node colour and effective alpha.
class DrawNode : public Node {
public:
    // Public for createAutoreleased; made through `create`, never on the stack.
    DrawNode() = default;
    static DrawNode* create(float lineWidth = 1);

    // A filled disc; radius in the node's units.
    void drawDot(Point centre, float radius, const ColorF& colour);
    // Removes everything drawn.
    void clear() { dots_.clear(); }
    size_t getDotCount() const { return dots_.size(); }
    // Width of outlines; kept for shapes drawn with lines.
    void setLineWidth(float width) { lineWidth_ = width; }
    float getLineWidth() const { return lineWidth_; }

    void draw(Renderer& renderer, const AffineTransform& transform, float alpha) override;

protected:
    bool initWithLineWidth(float lineWidth);

private:
    struct Dot {
        Point centre;
        float radius;
        ColorF colour;
    };
    std::vector<Dot> dots_;
    float lineWidth_ = 1;
};

}  // namespace engine
