#pragma once

#include "engine/base/Color.h"
#include "engine/scene/DrawNode.h"

namespace game {

// One dot of the finger trail: a filled disc of radius 5 at the node's origin that fades and shrinks away.
class Dot : public engine::DrawNode {
public:
    static constexpr float kRadius = 5;

    // Autoreleased; null when the node cannot be initialised.
    static Dot* create(int colourIndex, engine::ColorF colour);

    // Fades out and scales to 0, both over 1 s, then hides.
    void fadeOut();
    void fadeOutFunc();

    int getColourIndex() const { return colourIndex_; }
    bool isSelected() const { return selected_; }

protected:
    template <typename T, typename Owner, typename... Params, typename... Args>
    friend T* engine::createAutoreleased(bool (Owner::*)(Params...), Args&&...);
    Dot() = default;

private:
    bool initDot(int colourIndex, engine::ColorF colour);

    int colourIndex_ = 0;
    bool selected_ = false;
};

}  // namespace game
