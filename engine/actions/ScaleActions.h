#pragma once

#include "engine/actions/Action.h"

namespace engine {

// Scales the node from its current scale to the given one.
class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    ScaleTo(float duration, float scaleX, float scaleY)
        : ActionInterval(duration), endScaleX_(scaleX), endScaleY_(scaleY) {}

    float endScaleX_;
    float endScaleY_;
    float startScaleX_ = 1;
    float startScaleY_ = 1;
};

// Multiplies the node's scale by the given factors.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float factor);
    static ScaleBy* create(float duration, float factorX, float factorY);
    void startWithTarget(Node* target) override;

private:
    ScaleBy(float duration, float factorX, float factorY)
        : ScaleTo(duration, factorX, factorY), factorX_(factorX), factorY_(factorY) {}

    float factorX_;
    float factorY_;
};

}  // namespace engine
