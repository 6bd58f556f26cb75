#include "engine/actions/ProgressTo.h"

#include "engine/base/Fail.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {

ProgressTo* ProgressTo::create(float duration, float percentage) {
    return autoreleased(new ProgressTo(duration, percentage));
}

void ProgressTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    progress_ = dynamic_cast<ProgressTarget*>(target);
    WARN_COND_RETURN_VOID(progress_ == nullptr, "warning! ProgressTo: the node shows no percentage");
    start_ = progress_->getPercentage();
}

void ProgressTo::update(float t) {
    if (target_ != nullptr && progress_ != nullptr)
        progress_->setPercentage(t >= 1 ? end_ : start_ + (end_ - start_) * t);
}

}  // namespace engine
