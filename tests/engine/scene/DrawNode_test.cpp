/*
 * Draws filled discs through a scene node and checks them by reading back the rendered frame. Node
 * positions are in design units with y going up, while frame rows count from the top, so a row is
 * 1136 minus the design y.
 */
#include "engine/scene/DrawNode.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/backends/sdl/OffscreenView.h"
#include "tests/support/PixelFixture.h"

namespace {

using engine::Color8;
using engine::ColorF;
using engine::DrawNode;
using engine::OffscreenView;
using engine::Point;

class DrawNodeTest : public testing_support::PixelFixture {};

// Counts exact matches over the whole frame, so blended edge pixels are left out.
int pixelsOf(const engine::Image& frame, Color8 colour) {
    int n = 0;
    for (int y = 0; y < frame.height(); ++y) {
        for (int x = 0; x < frame.width(); ++x)
            n += frame.pixel(x, y) == colour;
    }
    return n;
}

TEST_F(DrawNodeTest, DrawsFilledDiscsInItsOwnCoordinates) {
    const struct {
        float radius;
        float scale;
    } cases[] = {{5, 1}, {40, 1}, {20, 2}};
    for (const auto& c : cases) {
        DrawNode* node = DrawNode::create(2);
        // Position and scale are set after the disc is added and must still apply to it. Scale
        // acts on the offset and the radius alike: radius 20 at scale 2 gives a disc of 40 centred
        // at design (320, 540), which is frame row 596.
        node->drawDot(Point(10, 20), c.radius, ColorF(1, 0, 0, 1));
        node->setPosition(300, 500);
        node->setScale(c.scale);
        scene()->addChild(node);
        OffscreenView::render();
        const float r = c.radius * c.scale;
        // Centre at design (300 + 10·s, 500 + 20·s).
        const int cx = static_cast<int>(300 + 10 * c.scale),
                  cy = static_cast<int>(1136 - (500 + 20 * c.scale));
        EXPECT_EQ(OffscreenView::readPixel(cx, cy), Color8(255, 0, 0, 255)) << r;
        // Two pixels past the radius is clear of the soft rim.
        EXPECT_EQ(OffscreenView::readPixel(cx + static_cast<int>(r) + 2, cy), Color8::black()) << r;
        EXPECT_EQ(OffscreenView::readPixel(cx, cy - static_cast<int>(r) - 2), Color8::black()) << r;
        // Fully covered pixels: about the disc's area less its antialiased rim.
        const double full = pixelsOf(OffscreenView::capture(), Color8(255, 0, 0, 255));
        // For r = 5 this expects about 64 pixels, give or take 31; for r = 40 about 4902, give or
        // take 251.
        EXPECT_NEAR(full, M_PI * (r - 0.5) * (r - 0.5), 2 * M_PI * r) << r;
        // The count covers the whole frame, so a disc left in the scene would be added to the next
        // case.
        node->removeFromParent();
    }
}

TEST_F(DrawNodeTest, ClearRemovesTheDiscsAndOpacityFadesThem) {
    DrawNode* node = DrawNode::create();
    node->drawDot(Point(320, 568), 30, ColorF(0, 0, 1, 1));
    node->drawDot(Point(100, 100), 10, ColorF(0, 0, 1, 1));
    EXPECT_EQ(node->getDotCount(), 2u);
    scene()->addChild(node);
    // Over black, blue 255 at opacity 128 comes out as 128.
    node->setOpacity(128);
    EXPECT_TRUE(testing_support::colourNear(pixelAt(Point(320, 568)), Color8(0, 0, 128, 255), 3));
    node->clear();
    EXPECT_EQ(node->getDotCount(), 0u);
    // The node is still in the scene, so black here means its discs are gone, not the node.
    EXPECT_EQ(pixelAt(Point(320, 568)), Color8::black());
    EXPECT_EQ(node->getLineWidth(), 1);
}

}  // namespace
