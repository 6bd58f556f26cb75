#pragma once

#include <cstdint>

#include "engine/base/AffineTransform.h"
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace engine {

class Texture;

enum class BlendMode : uint8_t {
    Alpha,               // straight alpha: src·a + dst·(1 − a)
    PremultipliedAlpha,  // src + dst·(1 − a)
    Additive,            // src·a + dst (particles)
    None,                // opaque copy
};

// What nodes draw through. Coordinates are design units, transforms map a node's local space to design space;
// the backend maps design space to its pixels. Implemented by the SDL renderer (window and off-screen).
class Renderer {
public:
    virtual ~Renderer() = default;

    // A textured quad covering `destination` in local space, showing `source` (texture pixels, origin top
    // left). colour multiplies each texel (opacity in its alpha).
    virtual void drawTexture(Texture& texture, const Rect& source, const Rect& destination,
                             const AffineTransform& transform, ColorF colour, BlendMode blend, bool flipX,
                             bool flipY) = 0;
    // A solid rectangle in local space.
    virtual void fillRect(const Rect& rect, const AffineTransform& transform, ColorF colour) = 0;
    // A solid disc in local space.
    virtual void fillDisc(Point centre, float radius, const AffineTransform& transform, ColorF colour) = 0;
    // Restricts drawing to a rectangle given in design space until the matching popClip; clips nest by
    // intersection.
    virtual void pushClip(const Rect& designRect) = 0;
    virtual void popClip() = 0;
};

}  // namespace engine
