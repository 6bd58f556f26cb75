#pragma once

#include "engine/base/Color.h"
#include "engine/scene/Image.h"

namespace engine {

// The pixels SDL's software renderer copies fastest: a picture already scaled to its on-screen size, flipped
// and multiplied by its draw colour, so that drawing is a plain blended (or, when opaque, unblended) copy.
struct BakedPixels {
    // Straight-alpha pixels for a normal blended copy.
    Image straight;
    // Colour that premultiplied blending adds beyond what a straight blend of `straight` gives (pixels whose
    // colour exceeds their alpha); empty when there is none. Drawn with additive blending after `straight`.
    Image excess;
    bool opaque = false;
    // Every pixel transparent: nothing to draw.
    bool invisible = false;
};

// `source` resized to width × height (bilinear on premultiplied colour), mirrored as asked, then multiplied
// by `colour` as a draw colour: colour scales red, green, blue; its alpha scales opacity.
BakedPixels bakePixels(const Image& source, int width, int height, Color8 colour, bool flipX, bool flipY);

// An antialiased disc of `radius` pixels in `colour`, centred in a square image of odd side.
Image discPixels(float radius, Color8 colour);

}  // namespace engine
