/*
 * Wraps the texture cache's tinted picture in a sprite and sets its blending, a step skipped when
 * no sprite was created.
 */
#include "util/SpriteWithColor.h"

#include "engine/scene/TextureCache.h"

namespace game {

engine::Sprite* spriteWithColor(const std::string& file, engine::ColorF colour) {
    engine::Sprite* sprite =
        engine::Sprite::createWithTexture(engine::TextureCache::getInstance().tintedImage(file, colour));
    if (sprite) sprite->setBlendMode(engine::BlendMode::PremultipliedAlpha);
    return sprite;
}

}  // namespace game
