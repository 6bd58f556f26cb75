#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Texture.h"

namespace engine {

// What a sprite shows: a texture and the part of it, in texture pixels with the origin at the top left.
struct SpriteFrame {
    RefPtr<Texture> texture;
    Rect rect;
};

}  // namespace engine
