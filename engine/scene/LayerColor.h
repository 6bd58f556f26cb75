#pragma once

#include "engine/scene/Layer.h"

namespace engine {

// A layer that fills its content rectangle with its colour, at its effective alpha. The colour's alpha given
// at creation becomes the layer's opacity. Opacity does not cascade to children unless enabled.
class LayerColor : public Layer {
public:
    // Transparent black, visible size.
    static LayerColor* create();
    // The colour, visible size.
    static LayerColor* create(const Color8& color);
    static LayerColor* create(const Color8& color, float width, float height);

    bool init() override;
    bool initWithColor(const Color8& color);
    bool initWithColor(const Color8& color, float width, float height);

    void draw(Renderer& renderer, const AffineTransform& transform, float alpha) override;
};

}  // namespace engine
