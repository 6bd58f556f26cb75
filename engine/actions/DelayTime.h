#pragma once

#include "engine/actions/Action.h"

namespace engine {

// Does nothing for its duration; the wait inside sequences.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);

private:
    explicit DelayTime(float duration) : ActionInterval(duration) {}
};

}  // namespace engine
