#pragma once

#include <string>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace engine {
class Node;
}

namespace game {

// Throws a short burst of 800 particles of `textureFile` in the colour `colourType` at `position` (in
// `parent`'s space), added to `parent` at `zOrder`. The burst removes itself when its last particle has died;
// the caller keeps nothing.
void showStarParticleEffect(int colourType, engine::Point position, const std::string& textureFile,
                            engine::Node* parent, int zOrder);

// The five burst colours (0 to 4); white for any other type.
engine::ColorF getColor4F(int colourType);

}  // namespace game
