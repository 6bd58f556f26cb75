#include "programs/host/overlays/RoundedBox.h"

#include <algorithm>

#include "engine/core/Renderer.h"

namespace player {

RoundedBox* RoundedBox::create(engine::Size size, float radius, engine::Color8 colour) {
    RoundedBox* box = engine::createAutoreleased<RoundedBox>();
    box->setContentSize(size);
    box->setRadius(radius);
    box->setColor(colour);
    box->setOpacity(colour.a);
    return box;
}

void RoundedBox::draw(engine::Renderer& renderer, const engine::AffineTransform& transform, float alpha) {
    const engine::Size size = getContentSize();
    if (size.isEmpty() || alpha <= 0) return;
    const engine::Color8 c = getColor();
    const engine::ColorF colour(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, alpha);
    const float r = std::clamp(radius_, 0.0f, std::min(size.width, size.height) / 2);
    // A middle rectangle, two side strips and a disc in each corner. The discs overlap the rectangles, so
    // the box is meant for opaque colours (a translucent one shows darker corners).
    renderer.fillRect(engine::Rect({r, 0}, {size.width - 2 * r, size.height}), transform, colour);
    if (r <= 0) return;
    renderer.fillRect(engine::Rect({0, r}, {r, size.height - 2 * r}), transform, colour);
    renderer.fillRect(engine::Rect({size.width - r, r}, {r, size.height - 2 * r}), transform, colour);
    for (const engine::Point centre :
         {engine::Point(r, r), engine::Point(size.width - r, r), engine::Point(r, size.height - r),
          engine::Point(size.width - r, size.height - r)})
        renderer.fillDisc(centre, r, transform, colour);
}

}  // namespace player
