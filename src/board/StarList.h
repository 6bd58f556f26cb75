#pragma once

#include "engine/base/RefVector.h"

namespace game {

class Star;

// An owned list of cells: it retains every cell it holds and releases it on removal.
using StarList = engine::RefVector<Star>;

}  // namespace game
