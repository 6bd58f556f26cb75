/*
 * Checks what the offscreen view draws by reading its pixels back: screenshots, drawing without a
 * display, a smaller frame and nested clips. Design y counts up from the bottom and frame rows
 * count down from the top, so the tests turn one into the other with the frame height minus y. The
 * frame is 640 × 1136, one pixel per design unit, except where a test sets another size.
 */
#include "engine/backends/sdl/OffscreenView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/backends/sdl/SdlImageDecoder.h"
#include "engine/base/Log.h"
#include "engine/core/Renderer.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "tests/support/PixelFixture.h"
#include "tests/support/TempDir.h"

namespace {

using engine::Color8;
using engine::HeadlessBackend;
using engine::OffscreenView;
using engine::Point;
using engine::Rect;
using engine::Size;
using engine::Sprite;

class OffscreenViewTest : public testing_support::PixelFixture {
protected:
    // The background has order -1, the picture the default order and the label 1, so the stacking
    // does not depend on the order of the addChild calls.
    void busyScreen() {
        scene()->addChild(engine::LayerColor::create(Color8(250, 245, 235, 255)), -1);
        Sprite* cell = Sprite::create("game_circle_2.png");
        cell->setPosition(320, 568);
        scene()->addChild(cell);
        engine::Label* label = engine::Label::createWithSystemFont("成语", "Verdana-Thin", 80);
        label->setTextColor(Color8(69, 64, 61, 255));
        label->setPosition(320, 572);
        scene()->addChild(label, 1);
    }
};

TEST_F(OffscreenViewTest, ScreenshotIsAPngOfTheFrame) {
    busyScreen();
    testing_support::TempDir dir;
    ASSERT_TRUE(OffscreenView::saveScreenshot(dir.file("shot.png")));
    engine::Image saved;
    std::string reason;
    ASSERT_TRUE(engine::SdlImageDecoder().decode(dir.file("shot.png"), saved, reason)) << reason;
    // The scene does not change between the save and this capture, and PNG loses nothing, so the
    // two pictures have to agree in each pixel.
    const engine::Image frame = OffscreenView::capture();
    ASSERT_EQ(saved.width(), 640);
    ASSERT_EQ(saved.height(), 1136);
    for (int y = 0; y < frame.height(); ++y) {
        for (int x = 0; x < frame.width(); ++x)
            ASSERT_EQ(saved.pixel(x, y), frame.pixel(x, y)) << x << "," << y;
    }

    engine::LogCapture log;
    // Missing folders are not created: the save fails and leaves exactly one log line.
    EXPECT_FALSE(OffscreenView::saveScreenshot(dir.file("no/such/folder/shot.png")));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].rfind("error! cannot save screenshot", 0), 0u) << log.lines()[0];

    OffscreenView::close();
    // Drops the line of the failure before, so the count below belongs to the save on the closed
    // view alone.
    log.clear();
    EXPECT_FALSE(OffscreenView::saveScreenshot(dir.file("closed.png")));
    EXPECT_EQ(log.countPrefix("error! cannot save screenshot"), 1u);
    EXPECT_FALSE(std::filesystem::exists(dir.file("closed.png")));
}

TEST_F(OffscreenViewTest, NeedsNoDisplay) {
    // Names a video driver that does not exist, so opening the view would fail if it needed a real
    // one.
    setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    unsetenv("DISPLAY");
    ASSERT_TRUE(OffscreenView::open());
    busyScreen();
    // The frame has 640 × 1136 = 727040 pixels and the light background covers them all, so a
    // frame left black or half drawn stays below this bound.
    EXPECT_GT(inkInside(scene(), Color8::black()), 600000);
    unsetenv("SDL_VIDEODRIVER");
}

// A 405 × 720 screen shows the same design layout scaled by 405 / 640; sizes in design units do not change.
// The view's frame follows the director's frame size.
TEST_F(OffscreenViewTest, FrameSizeSetsTheFixedWidthLayout) {
    Sprite* cell = Sprite::create("game_circle_1.png");
    cell->setPosition(320, 568);
    scene()->addChild(cell);
    // Measured at the default frame size, before init changes it, as the reference for the small
    // frame.
    const Rect full = inkBounds();

    ASSERT_TRUE(HeadlessBackend::init(405, 720));
    EXPECT_EQ(director().getVisibleSize().width, 640);
    EXPECT_NEAR(director().getVisibleSize().height, 640.0f * 720 / 405, 0.01);
    EXPECT_EQ(cell->getContentSize(), Size(260, 260));
    // Four full-width characters at size 30 take about 4 × 30 = 120 design units, whatever the
    // frame size.
    EXPECT_NEAR(engine::Label::createWithSystemFont("一心一意", "Verdana-Thin", 30)->getContentSize().width,
                120, 8);

    const Rect small = inkBounds();
    EXPECT_EQ(OffscreenView::capture().width(), 405);
    EXPECT_EQ(OffscreenView::capture().height(), 720);
    // About 0.633: the picture's 260 design units become some 164.5 pixels. Its edges fall between
    // pixels, hence the tolerances below.
    const float scale = 405.0f / 640;
    EXPECT_NEAR(small.size.width, full.size.width * scale, 2);
    EXPECT_NEAR(small.size.height, full.size.height * scale, 2);
    EXPECT_NEAR(small.midX(), full.midX() * scale, 1.5);
    // Design y is measured from the bottom: the frame's bottom edge stays at design 0.
    EXPECT_NEAR(720 - small.midY(), (1136 - full.midY()) * scale, 1.5);
}

// Draws its children only inside a design rectangle, the way a table view does.
class ClippingNode : public engine::Node {
public:
    // The new node belongs to the autorelease pool, so the caller has to add it to a parent to
    // keep it.
    static ClippingNode* create(Rect clip) {
        auto* node = new ClippingNode(clip);
        node->init();
        node->autorelease();
        return node;
    }
    // The children are drawn between push and pop. Without the pop the clip would also cut the
    // siblings drawn afterwards. The rectangle is passed on as it is, in design units, without the
    // parent's transform.
    void visit(engine::Renderer& renderer, const engine::AffineTransform& parent, float alpha) override {
        renderer.pushClip(clip_);
        engine::Node::visit(renderer, parent, alpha);
        renderer.popClip();
    }

private:
    explicit ClippingNode(Rect clip) : clip_(clip) {}
    Rect clip_;
};

TEST_F(OffscreenViewTest, ClipsNestByIntersection) {
    // Outer spans 100 to 400 and inner 250 to 550 on both axes, so they share 250 to 400. The red
    // layer inside has no size of its own given and would reach far beyond that.
    ClippingNode* outer = ClippingNode::create(Rect(100, 100, 300, 300));
    ClippingNode* inner = ClippingNode::create(Rect(250, 250, 300, 300));
    scene()->addChild(outer);
    outer->addChild(inner);
    inner->addChild(engine::LayerColor::create(Color8(255, 0, 0, 255)));
    // Beside the clipped nodes, drawing is not clipped.
    auto* free = engine::LayerColor::create(Color8(0, 0, 255, 255), 50, 50);
    free->setPosition(500, 900);
    scene()->addChild(free);
    OffscreenView::render();
    const engine::Image frame = OffscreenView::capture();
    int red = 0;
    for (int y = 0; y < frame.height(); ++y) {
        for (int x = 0; x < frame.width(); ++x) {
            if (frame.pixel(x, y) != Color8(255, 0, 0, 255)) continue;
            ++red;
            // Design (250..400, 250..400) is frame x 250..399, y 736..885.
            ASSERT_TRUE(x >= 250 && x < 400 && y >= 736 && y < 886) << x << "," << y;
        }
    }
    // The assertion above keeps red inside the square; the exact count of 22500 shows that the
    // square is also filled completely.
    EXPECT_EQ(red, 150 * 150);
    // Design y 920 is frame row 216, inside the blue square that spans 500 to 550 across and 900
    // to 950 up.
    EXPECT_EQ(OffscreenView::readPixel(520, 1136 - 920), Color8(0, 0, 255, 255));
}

}  // namespace
