#include "engine/scene/ProgressBar.h"

#include <gtest/gtest.h>

#include "engine/actions/ProgressTo.h"
#include "engine/backends/sdl/OffscreenView.h"
#include "tests/support/HeadlessFixture.h"

namespace {

using engine::Color8;
using engine::Point;
using engine::ProgressBar;
using engine::Rect;
using engine::Sprite;

class ProgressBarTest : public testing_support::HeadlessFixture {};

TEST_F(ProgressBarTest, MidpointAndRateSayWhatPartShows) {
    const struct {
        Point midpoint;
        Point rate;
        float percentage;
        Rect shown;
    } cases[] = {
        {{0, 0.5f}, {1, 0}, 100, {0, 0, 440, 28}},  {{0, 0.5f}, {1, 0}, 25, {0, 0, 110, 28}},
        {{1, 0.5f}, {1, 0}, 25, {330, 0, 110, 28}}, {{0.5f, 0.5f}, {1, 0}, 50, {110, 0, 220, 28}},
        {{0.5f, 0}, {0, 1}, 50, {0, 0, 440, 14}},   {{0.5f, 0.5f}, {1, 1}, 0, {220, 14, 0, 0}},
        {{0, 0.5f}, {1, 0}, 150, {0, 0, 440, 28}},  {{0, 0.5f}, {1, 0}, -5, {0, 0, 0, 28}},
    };
    for (const auto& c : cases) {
        ProgressBar* bar = ProgressBar::create(Sprite::create("play_progress@2x.png"));
        ASSERT_NE(bar, nullptr);
        ASSERT_EQ(bar->getContentSize(), engine::Size(440, 28));
        bar->setMidpoint(c.midpoint);
        bar->setBarChangeRate(c.rate);
        bar->setPercentage(c.percentage);
        const Rect shown = bar->getShownRect();
        EXPECT_NEAR(shown.minX(), c.shown.minX(), 1e-3) << c.percentage;
        EXPECT_NEAR(shown.minY(), c.shown.minY(), 1e-3) << c.percentage;
        EXPECT_NEAR(shown.size.width, c.shown.size.width, 1e-3) << c.percentage;
        EXPECT_NEAR(shown.size.height, c.shown.size.height, 1e-3) << c.percentage;
    }
    EXPECT_EQ(ProgressBar::create(nullptr), nullptr);
}

TEST_F(ProgressBarTest, ProgressToDrivesTheBarAndOnlyTheShownPartIsDrawn) {
    ProgressBar* bar = ProgressBar::create(Sprite::create("play_progress@2x.png"));
    bar->setAnchorPoint(Point(0, 0.5f));
    bar->setPosition(100, 568);
    bar->setMidpoint(Point(0, 0.5f));
    bar->setBarChangeRate(Point(1, 0));
    bar->setPercentage(100);
    scene()->addChild(bar);
    bar->runAction(engine::ProgressTo::create(1.0f, 50));
    step(0.5);
    EXPECT_NEAR(bar->getPercentage(), 75, 2);
    step(0.6);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 50);

    // The bar now covers design x 100..320: ink stops at its right end.
    engine::OffscreenView::render();
    EXPECT_NE(engine::OffscreenView::readPixel(300, 1136 - 568), Color8::black());
    EXPECT_EQ(engine::OffscreenView::readPixel(330, 1136 - 568), Color8::black());
    EXPECT_EQ(engine::OffscreenView::readPixel(500, 1136 - 568), Color8::black());
}

}  // namespace
