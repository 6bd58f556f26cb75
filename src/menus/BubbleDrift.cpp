/*
 * Keeps a few sprites wandering without a timer. createBezierBubleRandom places them and starts
 * one curve for each; the last action of a curve calls runBubblCirce again, which starts the next
 * from the point just reached. The callbacks capture this object, so it must outlive the running
 * actions.
 */
#include "menus/BubbleDrift.h"

#include "engine/actions/BezierActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Random.h"
#include "engine/core/Director.h"

namespace game {

namespace {

// The control points swing this far to one side of the start and of the end.
constexpr float kStartSwing = 200;
constexpr float kEndSwing = 100;

// Odd: towards minus, even: towards plus.
float randomSign() {
    return engine::Random::shared().next32() % 2 == 1 ? -1.0f : 1.0f;
}

}  // namespace

std::string BubbleDrift::getBubbleImage(int index) {
    switch (index) {
        case 0:
            return "menu_buble_yellow.png";
        case 1:
            return "menu_buble_pink.png";
        default:
            return "menu_buble_blue.png";
    }
}

engine::Point BubbleDrift::getRandomPos() {
    const engine::Size vs = engine::Director::getInstance()->getVisibleSize();
    const auto a = static_cast<uint32_t>(vs.width / 6);
    const auto b = static_cast<uint32_t>(vs.height / 10);
    engine::Random& random = engine::Random::shared();
    // Multiplying before halving keeps the half steps: with a width of 640, a is 106 and a factor
    // of 3 gives 159, while 3 / 2 first would give 106. The largest factor, 11, gives 583, still
    // inside the width.
    const uint32_t x = a * (random.next32() % 11 + 1) / 2;
    const uint32_t y = b * (random.next32() % 19 + 1) / 2;
    return {static_cast<float>(x), static_cast<float>(y)};
}

void BubbleDrift::createBezierBubleRandom(engine::Node* layer) {
    for (int index = 0; index < kBubbleCount; ++index) {
        const engine::Point position = getRandomPos();
        auto* bubble = dynamic_cast<engine::Sprite*>(layer->getChildByTag(index));
        if (bubble) {
            // Ends the old chain of moves; otherwise two chains would steer the same sprite.
            bubble->stopAllActions();
            bubble->setPosition(position);
        } else {
            bubble = engine::Sprite::create(getBubbleImage(index));
            bubble->setTag(index);
            bubble->setPosition(position);
            layer->addChild(bubble, kBubbleZOrder);
        }
        bubbles_.pushBack(bubble);
    }
    for (engine::Sprite* bubble : bubbles_)
        runBubblCirce(bubble);
}

void BubbleDrift::runBubblCirce(engine::Sprite* bubble) {
    const engine::Point from = bubble->getPosition();
    const engine::Point to = getRandomPos();
    // The time comes from the straight distance, not the length of the curve: 200 units apart
    // takes 10 s, however far the curve swings out.
    const float duration = from.distance(to) / kSpeed;
    engine::BezierConfig curve;
    // Both control points keep the height of their own end, so the bubble leaves and arrives
    // moving sideways.
    curve.controlPoint1 = {from.x + randomSign() * kStartSwing, from.y};
    curve.controlPoint2 = {to.x + randomSign() * kEndSwing, to.y};
    curve.endPosition = to;
    bubble->runAction(
        engine::Sequence::create(engine::BezierTo::create(duration, curve),
                                 engine::CallFunc::create([this, bubble] { runBubblCirce(bubble); })));
}

}  // namespace game
