/*
 * Fills a layer's content box with one colour. The init overloads end in the sized initWithColor,
 * which splits the colour: red, green and blue become the node colour and alpha becomes the
 * opacity. At drawing time the colour is joined with the effective alpha for a single fill.
 */
#include "engine/scene/LayerColor.h"

#include "engine/core/Director.h"
#include "engine/core/Renderer.h"

namespace engine {

LayerColor* LayerColor::create() {
    return createAutoreleased<LayerColor>();
}

LayerColor* LayerColor::create(const Color8& color) {
    const Size visible = Director::getInstance()->getVisibleSize();
    return create(color, visible.width, visible.height);
}

LayerColor* LayerColor::create(const Color8& color, float width, float height) {
    using SizedInit = bool (LayerColor::*)(const Color8&, float, float);
    // initWithColor is overloaded, so the cast has to pick the sized version.
    return createAutoreleased<LayerColor>(static_cast<SizedInit>(&LayerColor::initWithColor), color, width,
                                          height);
}

bool LayerColor::init() {
    return initWithColor(Color8(0, 0, 0, 0));
}

bool LayerColor::initWithColor(const Color8& color) {
    const Size visible = Director::getInstance()->getVisibleSize();
    return initWithColor(color, visible.width, visible.height);
}

bool LayerColor::initWithColor(const Color8& color, float width, float height) {
    // Layer::init sets the visible size, so the requested size must be applied after it.
    if (!Layer::init()) return false;
    setColor(color);
    setOpacity(color.a);
    setContentSize({width, height});
    return true;
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& transform, float alpha) {
    const Size size = getContentSize();
    if (size.isEmpty() || alpha <= 0) return;
    renderer.fillRect(Rect({0, 0}, size), transform, ColorF(getColor(), alpha));
}

}  // namespace engine
