#pragma once

#include "engine/scene/Node.h"

namespace engine {

// A plain grouping node for a screen or overlay. Placed by its lower-left corner; anchor (0.5, 0.5) is only
// the pivot of scale and rotation. Starts with the visible size as content size. Draws nothing itself.
class Layer : public Node {
public:
    static Layer* create();
    bool init() override;
};

}  // namespace engine
