/*
 * Shows a rectangle of a texture, stretched to the node's content size. The create functions and
 * setTexture end in setSpriteFrame, which keeps texture, rectangle, content size and blend mode in
 * step. File names are first turned into shared textures by TextureCache.
 */
#include "engine/scene/Sprite.h"

#include "engine/scene/TextureCache.h"

namespace engine {

namespace {
Rect wholeOf(const Texture* texture) {
    return texture ? Rect(Point::zero(), texture->getContentSize()) : Rect();
}
}  // namespace

Sprite::Sprite() {
    setAnchorPoint({0.5f, 0.5f});
}

Sprite* Sprite::create() {
    return createWithTexture(nullptr);
}

Sprite* Sprite::create(const std::string& file) {
    return createWithTexture(TextureCache::getInstance().addImage(file));
}

Sprite* Sprite::createWithTexture(Texture* texture) {
    return createWithTexture(texture, wholeOf(texture));
}

Sprite* Sprite::createWithTexture(Texture* texture, const Rect& rect) {
    auto* sprite = createAutoreleased<Sprite>();
    if (sprite && !sprite->initWithFrame({texture, rect})) return nullptr;
    return sprite;
}

bool Sprite::initWithFrame(const SpriteFrame& frame) {
    setSpriteFrame(frame);
    return true;
}

void Sprite::setSpriteFrame(const SpriteFrame& frame) {
    frame_ = frame;
    // Without a texture the rectangle is emptied, so the content size becomes zero too.
    if (!frame_.texture) frame_.rect = Rect();
    // A premultiplied texture replaces the blend mode set earlier, so a custom mode has to be set
    // after the picture.
    if (frame_.texture && frame_.texture->hasPremultipliedAlpha()) blend_ = BlendMode::PremultipliedAlpha;
    setContentSize(frame_.rect.size);
}

void Sprite::setTexture(Texture* texture) {
    setSpriteFrame({texture, wholeOf(texture)});
}

void Sprite::setTexture(const std::string& file) {
    setTexture(TextureCache::getInstance().addImage(file));
}

// Changes only the rectangle and size; the blend mode stays.
void Sprite::setTextureRect(const Rect& rect) {
    frame_.rect = frame_.texture ? rect : Rect();
    setContentSize(frame_.rect.size);
}

const std::string& Sprite::getFileName() const {
    // Static because the function returns a reference, which must outlive the call even when there
    // is no texture.
    static const std::string none;
    return frame_.texture ? frame_.texture->getName() : none;
}

void Sprite::draw(Renderer& renderer, const AffineTransform& transform, float alpha) {
    if (!frame_.texture || alpha <= 0) return;
    const Size size = getContentSize();
    if (size.isEmpty()) return;
    renderer.drawTexture(*frame_.texture, frame_.rect, Rect(Point::zero(), size), transform,
                         ColorF(getColor(), alpha), blend_, flippedX_, flippedY_);
}

}  // namespace engine
