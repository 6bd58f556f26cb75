#pragma once

#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/RefVector.h"

namespace engine {

// Runs actions side by side; done when the longest is done.
class Spawn : public ActionInterval {
public:
    // Null entries are skipped; an empty list gives null.
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    template <typename... Actions>
    static Spawn* create(FiniteTimeAction* first, Actions*... rest) {
        return create(std::vector<FiniteTimeAction*>{first, rest...});
    }

    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override;
    void step(double dt) override;

private:
    explicit Spawn(const std::vector<FiniteTimeAction*>& actions, float duration);

    RefVector<FiniteTimeAction> actions_;
    std::vector<bool> running_;
};

}  // namespace engine
