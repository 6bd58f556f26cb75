/*
 * Counts a level down through one keyed, one-second callback on the owner node. Whether that
 * callback is scheduled is itself the running state, so no separate flag can disagree with it.
 */
#include "game/LevelClock.h"

#include <utility>

#include "engine/scene/Node.h"

namespace game {

namespace {

constexpr float kSecond = 1.0f;

}  // namespace

LevelClock::LevelClock(engine::Node* owner, std::function<void(float)> onSecond)
    : owner_(owner), onSecond_(std::move(onSecond)) {}

LevelClock::~LevelClock() {
    stop();
}

void LevelClock::reset(int seconds) {
    stop();
    total_ = seconds;
    left_ = seconds;
    finished_ = false;
    ranOut_ = false;
}

void LevelClock::start() {
    waitsForTouch_ = false;
    // Dropping the old schedule first makes a repeated start replace the pending second.
    owner_->unschedule(kTickKey);
    if (isOver()) return;
    owner_->schedule([this](float dt) { onSecond_(dt); }, kSecond, kTickKey);
}

void LevelClock::stop() {
    owner_->unschedule(kTickKey);
}

void LevelClock::waitForTouch() {
    stop();
    waitsForTouch_ = true;
}

void LevelClock::finish() {
    stop();
    waitsForTouch_ = false;
    finished_ = true;
}

bool LevelClock::tick() {
    left_ -= 1;
    // After reset(3) the ticks leave 2, 1 and 0, and the third returns true.
    if (left_ > 0) return false;
    stop();
    ranOut_ = true;
    return true;
}

bool LevelClock::isRunning() const {
    return owner_->isScheduled(kTickKey);
}

float LevelClock::fractionLeft() const {
    return total_ > 0 ? static_cast<float>(left_) / static_cast<float>(total_) : 0.0f;
}

}  // namespace game
