#include "game/TopMenu.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/scene/Label.h"
#include "engine/scene/ProgressBar.h"
#include "engine/scene/Sprite.h"
#include "game/LevelClock.h"
#include "tests/src/game/GameFixture.h"

namespace game {
namespace {

class TopMenuTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        bar_ = TopMenu::create();
        scene()->addChild(bar_);
        clock_ = std::make_unique<LevelClock>(bar_, [](float) {});
        bar_->setClock(clock_.get());
    }
    void TearDown() override {
        clock_.reset();
        GameFixture::TearDown();
    }

    // One tick of the level clock as the game layer runs it, then the bar's animation.
    void tick() {
        clock_->tick();
        bar_->refreshProgressTime();
        step(0.5);
    }

    TopMenu* bar_ = nullptr;
    std::unique_ptr<LevelClock> clock_;
};

TEST_F(TopMenuTest, LayoutFollowsTheVisibleTop) {
    engine::Label* title = bar_->getTitleLabel();
    EXPECT_EQ(title->getString(), "BEST");
    EXPECT_EQ(title->getPosition(), engine::Point(320, 1016));
    EXPECT_EQ(title->getSystemFontName(), "Verdana-Thin");
    EXPECT_EQ(title->getTextColor(), engine::Color8(69, 64, 61, 255));

    engine::Label* target = bar_->getTargetLabel();
    EXPECT_FALSE(target->isVisible());
    EXPECT_FLOAT_EQ(target->getPositionY(),
                    1016 - title->getContentSize().height / 2 - target->getContentSize().height / 2);

    // The 440 × 28 bar starts where it would start centred, 50 below the top, and is narrowed so that it and
    // the seconds end before the coin button (150 wide, centred 100 from the right edge).
    engine::Sprite* bg = bar_->getProgressBackground();
    EXPECT_EQ(bg->getContentSize(), engine::Size(440, 28));
    EXPECT_EQ(bg->getPosition(), engine::Point(100, 1072));
    EXPECT_LT(bg->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(bar_->getProgressBar()->getScaleX(), bg->getScaleX());
    engine::ProgressBar* progress = bar_->getProgressBar();
    EXPECT_EQ(progress->getPosition(), bg->getPosition());
    EXPECT_EQ(progress->getAnchorPoint(), engine::Point(0, 0.5f));
    EXPECT_FLOAT_EQ(progress->getPercentage(), 100);

    engine::Label* time = bar_->getTimeLabel();
    EXPECT_EQ(time->getString(), "0s");
    EXPECT_FLOAT_EQ(time->getPositionX(), 100 + 440 * bg->getScaleX() + TopMenu::kSecondsGap);
    EXPECT_FLOAT_EQ(time->getPositionY(), 1072);
    EXPECT_EQ(time->getAnchorPoint(), engine::Point(0, 0.5f));
}

// Limit 12 s: after five ticks "7s" and the bar at 58 (7/12 truncated); at the last tick "0s" and 0, and the
// bar empties towards its left edge.
TEST_F(TopMenuTest, TicksRedrawSecondsAndBar) {
    bar_->resetProgressTime(12);
    EXPECT_EQ(clock_->totalSeconds(), 12);
    EXPECT_EQ(clock_->leftSeconds(), 12);
    EXPECT_EQ(bar_->getTimeLabel()->getString(), "12s");
    for (int i = 0; i < 5; ++i)
        tick();
    EXPECT_EQ(bar_->getTimeLabel()->getString(), "7s");
    EXPECT_FLOAT_EQ(bar_->getProgressBar()->getPercentage(), 58);
    EXPECT_FLOAT_EQ(bar_->getProgress(), 7.0f / 12);
    const engine::Rect shown = bar_->getProgressBar()->getShownRect();
    EXPECT_FLOAT_EQ(shown.origin.x, 0);
    EXPECT_NEAR(shown.size.width, 440 * 0.58, 0.01);
    for (int i = 0; i < 7; ++i)
        tick();
    EXPECT_EQ(bar_->getTimeLabel()->getString(), "0s");
    EXPECT_FLOAT_EQ(bar_->getProgressBar()->getPercentage(), 0);
    EXPECT_FLOAT_EQ(bar_->getProgress(), 0);

    // A new limit fills the bar at once, even over a running animation.
    bar_->resetProgressTime(36);
    EXPECT_FLOAT_EQ(bar_->getProgressBar()->getPercentage(), 100);
    step(0.1);
    EXPECT_FLOAT_EQ(bar_->getProgressBar()->getPercentage(), 100);
}

// One tick of a 36 s limit moves the bar by 3 points (100 to 97) in 0.09 s: the bar trails the label.
TEST_F(TopMenuTest, BarAnimationTakesThreeHundredthsPerPoint) {
    bar_->resetProgressTime(36);
    clock_->tick();
    bar_->refreshProgressTime();
    EXPECT_EQ(bar_->getTimeLabel()->getString(), "35s");
    stepFrames(1);
    EXPECT_GT(bar_->getProgressBar()->getPercentage(), 97);
    step(0.05);
    EXPECT_GT(bar_->getProgressBar()->getPercentage(), 97);
    step(0.03);
    EXPECT_FLOAT_EQ(bar_->getProgressBar()->getPercentage(), 97);
}

TEST_F(TopMenuTest, SecondsText) {
    const std::pair<int, const char*> cases[] = {{36, "36"}, {9, "9"},     {0, "0"},
                                                 {60, "60"}, {61, "1:01"}, {125, "2:05"}};
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(TopMenu::secondsFormatLess(seconds), text) << seconds;
}

TEST_F(TopMenuTest, TitleShowsTheTracedCharacters) {
    bar_->updateTitle("画龙");
    EXPECT_EQ(bar_->getTitleLabel()->getString(), "画龙");
    bar_->updateTitle("");
    EXPECT_EQ(bar_->getTitleLabel()->getString(), "");
}

}  // namespace
}  // namespace game
