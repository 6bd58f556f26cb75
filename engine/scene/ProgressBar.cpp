#include "engine/scene/ProgressBar.h"

#include <algorithm>

namespace engine {

ProgressBar::ProgressBar() {
    setAnchorPoint({0.5f, 0.5f});
}

ProgressBar* ProgressBar::create(Sprite* sprite) {
    if (!sprite) return nullptr;
    auto* bar = new ProgressBar();
    if (!bar->init()) {
        bar->release();
        return nullptr;
    }
    bar->sprite_ = sprite;
    bar->setContentSize(sprite->getContentSize());
    bar->autorelease();
    return bar;
}

void ProgressBar::setPercentage(float percentage) {
    percentage_ = std::clamp(percentage, 0.0f, 100.0f);
}

Rect ProgressBar::getShownRect() const {
    const Size size = getContentSize();
    const float shown = percentage_ / 100;
    // Fraction of each axis that stays, and where the kept interval sits.
    const float fx = 1 - std::clamp(rate_.x, 0.0f, 1.0f) * (1 - shown);
    const float fy = 1 - std::clamp(rate_.y, 0.0f, 1.0f) * (1 - shown);
    const float mx = std::clamp(midpoint_.x, 0.0f, 1.0f), my = std::clamp(midpoint_.y, 0.0f, 1.0f);
    return {(mx - mx * fx) * size.width, (my - my * fy) * size.height, fx * size.width, fy * size.height};
}

void ProgressBar::draw(Renderer& renderer, const AffineTransform& transform, float alpha) {
    Texture* texture = sprite_->getTexture();
    if (!texture || alpha <= 0) return;
    const Rect shown = getShownRect();
    const Size size = getContentSize();
    if (shown.size.isEmpty() || size.isEmpty()) return;
    // The same part of the sprite's picture; texture rows run from the top.
    const Rect& frame = sprite_->getTextureRect();
    const float u = frame.size.width / size.width, v = frame.size.height / size.height;
    const Rect source(frame.origin.x + shown.minX() * u, frame.origin.y + (size.height - shown.maxY()) * v,
                      shown.size.width * u, shown.size.height * v);
    const float a = alpha * (sprite_->getOpacity() / 255.0f);
    renderer.drawTexture(*texture, source, shown, transform, ColorF(sprite_->getColor(), a),
                         sprite_->getBlendMode(), false, false);
}

}  // namespace engine
