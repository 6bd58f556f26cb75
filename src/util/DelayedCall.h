#pragma once

#include <functional>

namespace engine {
class Node;
}

namespace game {

// Runs callback once as an action of `node`: after `delay` seconds when delay > 0, else in the node's next
// action step. The call goes with the node: a node cleaned up or destroyed first never makes it. A null node
// gets one "warning!" line and nothing runs. The application object's and the game layer's delayCallFunc,
// and the board's hand-over, all run their delayed steps through here.
void delayCallFunc(float delay, engine::Node* node, std::function<void()> callback);

}  // namespace game
