#pragma once

#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/RefVector.h"

namespace engine {

// Runs actions one after another. Time left over in a frame by a finished part goes to the next part in the
// same frame, so instant parts (call-backs) run in the frame in which everything before them has finished.
class Sequence : public ActionInterval {
public:
    // Null entries are skipped; an empty list gives null.
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    template <typename... Actions>
    static Sequence* create(FiniteTimeAction* first, Actions*... rest) {
        return create(std::vector<FiniteTimeAction*>{first, rest...});
    }

    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override;
    double getOvershoot() const override;
    void step(double dt) override;

private:
    explicit Sequence(const std::vector<FiniteTimeAction*>& actions, float duration);

    RefVector<FiniteTimeAction> actions_;
    size_t current_ = 0;
    double overshoot_ = 0;
    bool currentStarted_ = false;
};

}  // namespace engine
