#include "engine/scene/ProgressBar.h"

#include <gtest/gtest.h>

#include "engine/actions/ProgressTo.h"
#include "engine/backends/sdl/OffscreenView.h"
#include "tests/support/PixelFixture.h"

namespace {

using engine::Color8;
using engine::Point;
using engine::ProgressBar;
using engine::Rect;
using engine::Sprite;

class ProgressBarTest : public testing_support::PixelFixture {};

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

// The time bar's picture is a pill inset 4 pixels in its 440 × 28 box. Cut at 25 % (110 wide) from the left
// edge, the plain bar ends in a square edge of the pill's middle; with caps of half its height, the pill's
// own rounded right end is drawn at the cut instead.
TEST_F(ProgressBarTest, CapsKeepTheRoundedEndsOfAShortenedBar) {
    ProgressBar* bar = ProgressBar::create(Sprite::create("play_progress@2x.png"));
    bar->setAnchorPoint(Point(0, 0));
    bar->setPosition(100, 554);
    bar->setMidpoint(Point(0, 0.5f));
    bar->setBarChangeRate(Point(1, 0));
    bar->setPercentage(25);
    scene()->addChild(bar);
    // Frame rows run from the top: picture row 6 of the bar is frame row 1136 - 554 - 28 + 6.
    const int upperRow = 1136 - 554 - 28 + 6, middleRow = 1136 - 554 - 14;
    engine::OffscreenView::render();
    EXPECT_NE(engine::OffscreenView::readPixel(208, upperRow), Color8::black()) << "square end";

    bar->setCapWidth(14);
    engine::OffscreenView::render();
    EXPECT_EQ(engine::OffscreenView::readPixel(208, upperRow), Color8::black()) << "rounded corner";
    EXPECT_NE(engine::OffscreenView::readPixel(204, middleRow), Color8::black());
    EXPECT_EQ(engine::OffscreenView::readPixel(208, middleRow), Color8::black()) << "inset like the left end";
    EXPECT_NE(engine::OffscreenView::readPixel(160, upperRow), Color8::black());
    EXPECT_EQ(engine::OffscreenView::readPixel(101, upperRow), Color8::black());
    // Narrower than both caps: the outer halves of the two ends.
    bar->setPercentage(5);
    engine::OffscreenView::render();
    EXPECT_NE(engine::OffscreenView::readPixel(115, middleRow), Color8::black());
    EXPECT_EQ(engine::OffscreenView::readPixel(120, middleRow), Color8::black());
}

}  // namespace
