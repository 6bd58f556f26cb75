#pragma once

#include <string>

#include "engine/base/Color.h"
#include "engine/scene/Sprite.h"

namespace game {

// A new sprite showing the picture `file` with each pixel multiplied channel by channel by `colour`, alpha
// included, so transparent parts stay transparent; drawn with premultiplied-alpha blending. Shared button and
// cell pictures get a mode's colour this way. The tinted picture is made once per file and colour and shared.
// A picture that cannot be loaded gives an empty sprite after one "error!" log line.
engine::Sprite* spriteWithColor(const std::string& file, engine::ColorF colour);

}  // namespace game
