/*
 * Wraps a callback in an action that the node runs, so the call depends on the node's life and
 * action steps rather than on a separate timer.
 */
#include "util/DelayedCall.h"

#include "engine/actions/DelayTime.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Fail.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace game {

void delayCallFunc(float delay, engine::Node* node, std::function<void()> callback) {
    WARN_COND_RETURN_VOID(!node, "warning! delayCallFunc without a node");
    engine::CallFunc* call = engine::CallFunc::create(std::move(callback));
    // A zero or negative delay skips the sequence.
    if (delay > 0)
        node->runAction(engine::Sequence::create(engine::DelayTime::create(delay), call));
    else
        node->runAction(call);
}

}  // namespace game
