/*
 * Collects discs and paints them again each time the node is drawn. drawDot only appends to a
 * list, which stays until it is cleared; draw walks it in insertion order, so later discs are
 * painted after earlier ones.
 */
#include "engine/scene/DrawNode.h"

#include "engine/core/Renderer.h"

namespace engine {

DrawNode* DrawNode::create(float lineWidth) {
    return createAutoreleased<DrawNode>(&DrawNode::initWithLineWidth, lineWidth);
}

bool DrawNode::initWithLineWidth(float lineWidth) {
    if (!init()) return false;
    lineWidth_ = lineWidth;
    return true;
}

void DrawNode::drawDot(Point centre, float radius, const ColorF& colour) {
    dots_.push_back({centre, radius, colour});
}

void DrawNode::draw(Renderer& renderer, const AffineTransform& transform, float alpha) {
    if (alpha <= 0) return;
    const Color8 node = getColor();
    for (const Dot& dot : dots_) {
        // Node channels are bytes, hence the division: a red of 0.5 under a node red of 128 gives
        // about 0.25. Opacity comes from the alpha argument alone, not from node.a.
        const ColorF c(dot.colour.r * node.r / 255.0f, dot.colour.g * node.g / 255.0f,
                       dot.colour.b * node.b / 255.0f, dot.colour.a * alpha);
        renderer.fillDisc(dot.centre, dot.radius, transform, c);
    }
}

}  // namespace engine
