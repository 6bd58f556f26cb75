/*
 * Builds a trail dot as a drawn disc and plays its end: fading and shrinking run side by side,
 * then a callback hides the node.
 */
#include "board/Dot.h"

#include "engine/actions/Actions.h"

namespace game {

namespace {
constexpr float kFadeDuration = 1.0f;
}

Dot* Dot::create(int colourIndex, engine::ColorF colour) {
    return engine::createAutoreleased<Dot>(&Dot::initDot, colourIndex, colour);
}

bool Dot::initDot(int colourIndex, engine::ColorF colour) {
    if (!initWithLineWidth(2)) return false;
    colourIndex_ = colourIndex;
    drawDot(engine::Point(), kRadius, colour);
    return true;
}

void Dot::fadeOut() {
    runAction(engine::Sequence::create(engine::Spawn::create(engine::FadeOut::create(kFadeDuration),
                                                             engine::ScaleTo::create(kFadeDuration, 0)),
                                       engine::CallFunc::create([this] { fadeOutFunc(); })));
}

// Runs as the last step of fadeOut(); the node is hidden but stays attached to its parent.
void Dot::fadeOutFunc() {
    setVisible(false);
}

}  // namespace game
