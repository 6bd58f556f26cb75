#pragma once

#include <string>

#include "engine/core/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/SpriteFrame.h"

namespace engine {

// A node that shows a picture. Anchor (0.5, 0.5); the content size is the shown part's size in pixels (one
// pixel is one design unit) and changing it stretches the picture. Drawn with the node colour and effective
// alpha multiplying every pixel.
//
// A picture that cannot be found or decoded leaves an empty sprite (no texture, size 0) after one "error!"
// log line from the texture cache, so a caller never holds null.
class Sprite : public Node {
public:
    // Public for createAutoreleased; made through `create`, never on the stack.
    Sprite();
    // An empty sprite.
    static Sprite* create();
    // The picture `file`, found through the search paths and shared through the texture cache.
    static Sprite* create(const std::string& file);
    // The whole texture; an empty sprite for null.
    static Sprite* createWithTexture(Texture* texture);
    // Part of a texture (texture pixels, origin top left).
    static Sprite* createWithTexture(Texture* texture, const Rect& rect);

    // Shows the whole of another texture (null: nothing) and takes its size.
    void setTexture(Texture* texture);
    // Shows the picture `file`; on failure the sprite keeps nothing and shows nothing.
    void setTexture(const std::string& file);
    Texture* getTexture() const { return frame_.texture.get(); }
    // The shown part of the texture; the content size becomes its size.
    void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return frame_.rect; }
    // Texture and part together, to hand a picture from one sprite to another.
    SpriteFrame getSpriteFrame() const { return frame_; }
    void setSpriteFrame(const SpriteFrame& frame);
    // The file the texture was loaded from ("" for pictures made in memory or no picture).
    const std::string& getFileName() const;

    void setFlippedX(bool flipped) { flippedX_ = flipped; }
    void setFlippedY(bool flipped) { flippedY_ = flipped; }
    bool isFlippedX() const { return flippedX_; }
    bool isFlippedY() const { return flippedY_; }
    // How the picture combines with what lies below. A texture with premultiplied pixels sets
    // PremultipliedAlpha when given to the sprite.
    void setBlendMode(BlendMode mode) { blend_ = mode; }
    BlendMode getBlendMode() const { return blend_; }

    void draw(Renderer& renderer, const AffineTransform& transform, float alpha) override;

protected:
    bool initWithFrame(const SpriteFrame& frame);

private:
    SpriteFrame frame_;
    bool flippedX_ = false;
    bool flippedY_ = false;
    BlendMode blend_ = BlendMode::Alpha;
};

}  // namespace engine
