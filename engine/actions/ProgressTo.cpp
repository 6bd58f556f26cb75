/*
 * Interpolates a percentage on a node that also implements the progress interface, which is looked
 * up once at the start.
 */
#include "engine/actions/ProgressTo.h"

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {

ProgressTo* ProgressTo::create(float duration, float percentage) {
    auto* action = new ProgressTo(duration, percentage);
    action->autorelease();
    return action;
}

void ProgressTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // A cast across to a sibling base class, null for other nodes. Assigning it at each start
    // keeps a reused action from driving its previous node.
    progress_ = dynamic_cast<ProgressTarget*>(target);
    if (progress_ == nullptr) {
        log("warning! ProgressTo: the node shows no percentage");
        return;
    }
    start_ = progress_->getPercentage();
}

void ProgressTo::update(float t) {
    if (target_ != nullptr && progress_ != nullptr)
        progress_->setPercentage(t >= 1 ? end_ : start_ + (end_ - start_) * t);
}

}  // namespace engine
