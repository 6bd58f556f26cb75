/*
 * Draws one coloured disc around the node's own origin, so that scaling the node shrinks the disc
 * towards its centre. The fade ends by hiding the dot, which stays a child of its parent until
 * that parent removes it.
 */
#include "board/Dot.h"

#include "engine/actions/Actions.h"

namespace game {

namespace {
constexpr float kFadeDuration = 1.0f;
}

Dot* Dot::create(int colourIndex, engine::ColorF colour) {
    Dot* dot = new Dot();
    if (!dot->initWithLineWidth(2)) {
        dot->release();
        return nullptr;
    }
    dot->colourIndex_ = colourIndex;
    dot->drawDot(engine::Point(), kRadius, colour);
    dot->autorelease();
    return dot;
}

void Dot::fadeOut() {
    runAction(engine::Sequence::create(engine::Spawn::create(engine::FadeOut::create(kFadeDuration),
                                                             engine::ScaleTo::create(kFadeDuration, 0)),
                                       engine::CallFunc::create([this] { fadeOutFunc(); })));
}

void Dot::fadeOutFunc() {
    setVisible(false);
}

}  // namespace game
