/*
 * Draws the part of a sprite's texture that a percentage leaves visible. setPercentage stores a
 * clamped value, getShownRect turns it into a rectangle, and draw maps that rectangle back to
 * texture pixels, in one piece or in three when end caps are set.
 */
#include "engine/scene/ProgressBar.h"

#include <algorithm>

namespace engine {

ProgressBar::ProgressBar() {
    setAnchorPoint({0.5f, 0.5f});
}

ProgressBar* ProgressBar::create(Sprite* sprite) {
    if (!sprite) return nullptr;
    auto* bar = createAutoreleased<ProgressBar>();
    if (!bar) return nullptr;
    bar->sprite_ = sprite;
    bar->setContentSize(sprite->getContentSize());
    return bar;
}

void ProgressBar::setPercentage(float percentage) {
    percentage_ = std::clamp(percentage, 0.0f, 100.0f);
}

Rect ProgressBar::getShownRect() const {
    const Size size = getContentSize();
    // With rate (1, 0), midpoint (0, 0.5), size 200 x 20 and 25 percent, fx is 0.25 and fy is 1,
    // giving x 0 and width 50; midpoint x 1 moves it to x 150.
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
    // Parts of the sprite's picture, given in the bar's coordinates along x; texture rows run from the top.
    const Rect& frame = sprite_->getTextureRect();
    // Texture pixels per bar unit; the empty-size check above keeps these divisions from dividing
    // by zero.
    const float u = frame.size.width / size.width, v = frame.size.height / size.height;
    const float a = alpha * (sprite_->getOpacity() / 255.0f);
    const ColorF colour(sprite_->getColor(), a);
    auto piece = [&](float from, float width, float at) {
        if (width <= 0) return;
        const Rect source(frame.origin.x + from * u, frame.origin.y + (size.height - shown.maxY()) * v,
                          width * u, shown.size.height * v);
        renderer.drawTexture(*texture, source, Rect(at, shown.minY(), width, shown.size.height), transform,
                             colour, sprite_->getBlendMode(), false, false);
    };
    if (capWidth_ <= 0 || shown.size.width >= size.width) {
        piece(shown.minX(), shown.size.width, shown.minX());
        return;
    }
    // Halving stops the caps overlapping: a shown width of 12 with caps of 10 draws two 6-wide
    // ends, and the zero-width middle is skipped.
    const float cap = std::min(capWidth_, shown.size.width / 2);
    piece(0, cap, shown.minX());
    piece(cap, shown.size.width - 2 * cap, shown.minX() + cap);
    piece(size.width - cap, cap, shown.maxX() - cap);
}

}  // namespace engine
