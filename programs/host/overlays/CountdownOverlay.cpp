/*
 * Builds a countdown card and runs it down from the time its host passes to tick. The card is laid
 * out once from the bottom up, with `top` as the running height, and after that only the seconds
 * label and the bar's width change. Time running out, the close button and an allowed tap outside
 * the buttons all end in finish, which takes the overlay off and then reports how it ended.
 */
#include "programs/host/overlays/CountdownOverlay.h"

#include <algorithm>
#include <cmath>

#include "engine/base/RefPtr.h"
#include "engine/core/Scheduler.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Label.h"
#include "engine/ui/MenuItemSprite.h"
#include "programs/host/overlays/OverlayStyle.h"
#include "programs/host/overlays/RoundedBox.h"

namespace player {

namespace style = overlay_style;

namespace {

constexpr float kPadding = 44;
constexpr float kDiscRadius = 70;
constexpr float kBarHeight = 20;
constexpr float kGap = 28;

}  // namespace

CountdownOverlay* CountdownOverlay::create(Options options) {
    return engine::createAutoreleased<CountdownOverlay>(&CountdownOverlay::initWithOptions,
                                                        std::move(options));
}

bool CountdownOverlay::initWithOptions(Options options) {
    if (!Overlay::init()) return false;
    options_ = std::move(options);
    remaining_ = options_.seconds;
    const float mid = style::kCardWidth / 2;
    // Bottom up: the close button, the hint, the bar, the disc with the seconds, the title.
    float top = kPadding;
    // Without a close button the hint starts directly at the padding, so the card becomes shorter
    // by the button's height and one gap.
    if (!options_.closeTitle.empty()) {
        addButton(style::button("close", options_.closeTitle, style::kCoral,
                                [this](engine::Ref*) { finish(false); }));
        arrangeButtons(top + style::kButtonHeight / 2);
        top += style::kButtonHeight + kGap;
    }
    engine::Label* hint = style::label(options_.hint, style::kFont, 28, style::kSoftInk);
    hint->setName("hint");
    hint->setPosition(mid, top + hint->getContentSize().height / 2);
    card()->addChild(hint);
    top += hint->getContentSize().height + kGap * 0.75f;

    barWidth_ = style::kCardWidth - 2 * kPadding;
    RoundedBox* track = RoundedBox::create({barWidth_, kBarHeight}, kBarHeight / 2, style::kTrack);
    track->setPosition(kPadding, top);
    card()->addChild(track);
    barFill_ = RoundedBox::create({barWidth_, kBarHeight}, kBarHeight / 2, options_.accent);
    barFill_->setName("bar");
    // The fill is a child of the track and keeps its position at the track's origin, so changing
    // its width alone moves the right end.
    track->addChild(barFill_);
    top += kBarHeight + kGap;

    engine::DrawNode* disc = engine::DrawNode::create();
    // The darker dot is drawn first and 4 units lower, so only a thin rim of it shows beneath the
    // disc.
    disc->drawDot({0, -4}, kDiscRadius, engine::ColorF(style::darker(options_.accent, 0.8f)));
    disc->drawDot({0, 0}, kDiscRadius, engine::ColorF(options_.accent));
    disc->setPosition(mid, top + kDiscRadius);
    card()->addChild(disc);
    // Created empty; show() at the end of this method writes the first number.
    seconds_ = style::label("", style::kBoldFont, 72, engine::Color8::white());
    seconds_->setName("seconds");
    seconds_->setPosition(mid, top + kDiscRadius);
    card()->addChild(seconds_);
    top += 2 * kDiscRadius + kGap;

    engine::Label* title = style::label(options_.title, style::kBoldFont, 40, style::kInk);
    title->setName("title");
    title->setPosition(mid, top + title->getContentSize().height / 2);
    card()->addChild(title);
    top += title->getContentSize().height;

    // The card's height is known only now that everything is stacked.
    layoutCard(top + kPadding);
    show();
    return true;
}

void CountdownOverlay::tick(double dt) {
    remaining_ = std::max(0.0, remaining_ - dt);
    // The same slack as the scheduler's timers, so 5 s of 1/60 s frames end on the 300th frame.
    if (remaining_ <= engine::Scheduler::kTimeEpsilon) {
        finish(true);
        // The overlay has been closed and its callback may have run, so nothing more is drawn for
        // it.
        return;
    }
    show();
}

void CountdownOverlay::tappedOutsideButtons() {
    if (options_.tapToClose) finish(false);
}

void CountdownOverlay::show() {
    // Rounded up, so 3.2 s left reads 4 and the last second reads 1. Taking off the slack first
    // keeps a remainder a hair above 4, left by adding up frame times, from reading 5.
    seconds_->setString(
        std::to_string(static_cast<int>(std::ceil(remaining_ - engine::Scheduler::kTimeEpsilon))));
    // With 2 of 5 seconds left the fraction is 0.4. A length of zero would divide by zero, so it
    // counts as an empty bar.
    const double fraction = options_.seconds > 0 ? remaining_ / options_.seconds : 0;
    // Never narrower than its rounded ends.
    barFill_->setContentSize({std::max(kBarHeight, static_cast<float>(barWidth_ * fraction)), kBarHeight});
}

void CountdownOverlay::finish(bool ranOut) {
    // close() clears the host, so a second call ends here and `ended` is not reported twice. An
    // overlay that was never pushed stops here too.
    if (!isQueued()) return;
    // The queue may hold the last reference, and options_ is still read after close().
    const engine::RefPtr<CountdownOverlay> keep(this);
    // Closed before the callback, which therefore finds this overlay off the queue and can push
    // another.
    close();
    if (options_.ended) options_.ended(ranOut);
}

}  // namespace player
