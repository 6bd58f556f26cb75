#pragma once

#include "engine/scene/Node.h"

namespace engine {

// The root of one screen. Placed by its lower-left corner; anchor (0.5, 0.5) is only the pivot of scale and
// rotation. Starts with the visible size as content size.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
};

}  // namespace engine
