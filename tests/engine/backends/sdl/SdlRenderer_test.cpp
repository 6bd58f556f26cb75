/*
 * Tests the SDL renderer through the offscreen view, both for the pixels it produces and for its
 * cache of baked pictures, which are copies kept ready in the size and colour they are drawn in.
 * Each drawing test puts nodes into the scene and renders, then reads either pixels or the cache's
 * byte count and counters. The counters keep running, so they are compared with a reading taken
 * earlier in the same test.
 */
#include "engine/backends/sdl/SdlRenderer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/backends/sdl/OffscreenView.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextureCache.h"
#include "tests/support/PixelFixture.h"

namespace {

using engine::Color8;
using engine::ColorF;
using engine::OffscreenView;
using engine::Sprite;
using testing_support::colourNear;

class SdlRendererTest : public testing_support::PixelFixture {
protected:
    // Asks the view on each call instead of keeping the pointer, so the view has to be open.
    engine::SdlRenderer& renderer() { return *OffscreenView::renderer(); }
};

// The cache tests below rest on this: without baking their byte counts and counters would mean
// nothing.
TEST_F(SdlRendererTest, SoftwareRendererBakesPictures) {
    EXPECT_TRUE(renderer().bakesPictures());
}

TEST_F(SdlRendererTest, BakedPicturesAreReusedAndReleasedWithTheirTexture) {
    Sprite* sprite = Sprite::createWithTexture(
        engine::TextureCache::getInstance().tintedImage("game_circle_1.png", ColorF(0.5f, 0.8f, 1, 1)));
    sprite->setPosition(320, 568);
    scene()->addChild(sprite);
    OffscreenView::render();
    const size_t afterFirst = renderer().cachedBytes();
    // One baked copy of the 260 × 260 picture at four bytes a pixel is 270400 bytes.
    EXPECT_GE(afterFirst, 260u * 260 * 4);
    for (int i = 0; i < 5; ++i)
        OffscreenView::render();
    EXPECT_EQ(renderer().cachedBytes(), afterFirst);

    sprite->removeFromParent();
    // The purge drops textures that nobody uses, so the sprite has to be gone first; the frame
    // step comes between the two for that.
    stepFrames(1);
    engine::TextureCache::getInstance().removeUnusedTextures();
    // Being less than the difference plus one means that at least the 270400 bytes of the copy
    // were given back.
    EXPECT_LT(renderer().cachedBytes(), afterFirst - 260 * 260 * 4 + 1);
}

TEST_F(SdlRendererTest, CacheStaysWithinItsBudget) {
    // 1048576 bytes, room for three copies of 270400 bytes but not for a fourth, so the twenty
    // colours below force evictions.
    renderer().setCacheBudget(1u << 20);
    Sprite* sprite = Sprite::create("game_circle_1.png");
    sprite->setPosition(320, 568);
    scene()->addChild(sprite);
    // Each colour is a new 260 × 260 baked picture of 270 KB.
    for (int i = 0; i < 20; ++i) {
        sprite->setColor(Color8(static_cast<uint8_t>(10 * i), 200, 100));
        OffscreenView::render();
        // One copy above the budget is allowed, because the picture of the current frame has to
        // stay.
        EXPECT_LE(renderer().cachedBytes(), (1u << 20) + 260u * 260 * 4) << i;
    }
    // Eviction never drops what the frame drew: the last colour still shows.
    EXPECT_NE(pixelAt({320, 568}), Color8::black());
}

TEST_F(SdlRendererTest, FillsOpaqueAndTranslucent) {
    scene()->addChild(engine::LayerColor::create(Color8(255, 255, 255, 255)));
    auto* veil = engine::LayerColor::create(Color8(0, 0, 0, 255), 320, 1136);
    // Black at opacity 100 over white leaves 255 × (255 - 100) / 255 = 155. The veil covers the
    // left 320 units, so the point at x 500 stays pure white.
    veil->setOpacity(100);
    scene()->addChild(veil);
    EXPECT_EQ(pixelAt({500, 500}), Color8(255, 255, 255, 255));
    EXPECT_TRUE(colourNear(pixelAt({100, 500}), Color8(155, 155, 155, 255), 3));
}

TEST_F(SdlRendererTest, ScaledAndRotatedPicturesLandWhereTheTransformSays) {
    Sprite* button = Sprite::create("menu_btn.png");
    button->setPosition(320, 568);
    scene()->addChild(button);
    const struct {
        float scale;
        float rotation;
        // The ink expected on the frame: a quarter turn swaps the 440 × 96 of the picture, and 660
        // less 10 cut off at each side leaves 640.
        float width, height;
    } cases[] = {{1, 0, 440, 96},
                 {0.5f, 0, 220, 48},
                 {1.5f, 0, 660 - 20, 144},
                 {1, 90, 96, 440},
                 {0.5f, -90, 48, 220}};
    for (const auto& c : cases) {
        button->setScale(c.scale);
        button->setRotation(c.rotation);
        const engine::Rect ink = inkBounds();
        // 1.5 × 440 is wider than the frame: the ink is cut at both edges.
        EXPECT_NEAR(ink.size.width, std::min(c.width, 640.0f), 3) << c.scale << " " << c.rotation;
        EXPECT_NEAR(ink.size.height, c.height, 3) << c.scale << " " << c.rotation;
        EXPECT_NEAR(ink.midX(), 320, 2) << c.scale << " " << c.rotation;
        // Frame rows count from the top, so design y 568 is row 1136 - 568.
        EXPECT_NEAR(ink.midY(), 1136 - 568, 2) << c.scale << " " << c.rotation;
    }
}

// Width of what differs from black along the frame's middle row, in pixels.
int inkWidthAtMiddle() {
    const engine::Image frame = OffscreenView::capture();
    // Starting values that no pixel has: in a black row right stays below left and the width is 0.
    int left = frame.width(), right = -1;
    for (int x = 0; x < frame.width(); ++x) {
        // The mask drops the alpha byte, so opaque black counts as empty.
        if ((frame.row(frame.height() / 2)[x] & 0xffffff) == 0) continue;
        left = std::min(left, x);
        right = x;
    }
    return right < left ? 0 : right - left + 1;
}

TEST_F(SdlRendererTest, FadingAndResizingPicturesAreNotBakedEveryFrame) {
    Sprite* button = Sprite::create("menu_btn.png");
    button->setPosition(320, 568);
    scene()->addChild(button);
    stepFrames(1);
    OffscreenView::render();
    // Taken after the first frames have baked the button, so what follows counts only further
    // bakes, hits and scaled draws.
    const engine::SdlRenderer::CacheCounts start = renderer().cacheCounts();
    // A fade draws one bake at every opacity.
    for (int i = 1; i <= 10; ++i) {
        button->setOpacity(static_cast<uint8_t>(255 - 20 * i));
        stepFrames(1);
        OffscreenView::render();
    }
    EXPECT_EQ(renderer().cacheCounts().bakes, start.bakes);
    // One hit for each of the ten frames: opacity is applied while drawing and is not part of what
    // was baked.
    EXPECT_EQ(renderer().cacheCounts().hits, start.hits + 10);
    // A size that changes every frame is drawn scaled from the picture's own bake, where the transform says
    // (the picture's outermost columns are almost clear).
    button->setOpacity(255);
    for (int i = 1; i <= 10; ++i) {
        // Runs from 1.02 to 1.2, a new size each frame, so a bake of any of them would be of no
        // use in the next.
        button->setScale(1 + 0.02f * static_cast<float>(i));
        stepFrames(1);
        OffscreenView::render();
        EXPECT_NEAR(inkWidthAtMiddle(), std::lround(440 * (1 + 0.02 * i)), 3) << i;
    }
    EXPECT_EQ(renderer().cacheCounts().bakes, start.bakes);
    EXPECT_EQ(renderer().cacheCounts().scaled, start.scaled + 10);
    // Once the size holds for a second frame it is baked, and then reused.
    for (int i = 0; i < 3; ++i) {
        stepFrames(1);
        OffscreenView::render();
    }
    // The last pass of the loop above was the first frame at 1.2 and was drawn scaled. The first
    // frame here is the second at that size and bakes it; the other two reuse the bake, so scaled
    // stays where it was.
    EXPECT_EQ(renderer().cacheCounts().bakes, start.bakes + 1);
    EXPECT_EQ(renderer().cacheCounts().scaled, start.scaled + 10);
    EXPECT_NEAR(inkWidthAtMiddle(), std::lround(440 * 1.2), 3);
}

TEST_F(SdlRendererTest, RoundedPicturesComposeAsABlendOverWhatLiesBelow) {
    scene()->addChild(engine::LayerColor::create(Color8(40, 120, 200, 255)));
    Sprite* button = Sprite::create("menu_btn.png");
    button->setPosition(320, 568);
    scene()->addChild(button);
    OffscreenView::render();
    const engine::Image frame = OffscreenView::capture();
    const engine::Image& picture = button->getTexture()->getImage();
    ASSERT_EQ(picture.width(), 440);
    ASSERT_EQ(picture.height(), 96);
    // The mix below multiplies the colour by its alpha itself, which is right only for colours
    // that do not contain it yet.
    ASSERT_FALSE(picture.isPremultiplied());
    int blended = 0;
    for (int y = 0; y < 96; ++y) {
        for (int x = 0; x < 440; ++x) {
            const Color8 above = picture.pixel(x, y);
            // The 440 × 96 picture is centred on design (320, 568): its left edge is 320 - 220 =
            // 100 and its top row 1136 - 568 - 48 = 520.
            const Color8 shown = engine::Image::unpack(frame.row(520 + y)[100 + x]);
            const auto mix = [&](uint8_t s, uint8_t d) {
                // For s = 255 over d = 40 at alpha 128: (32640 + 5080) / 255 = 147.9, so 148.
                return static_cast<uint8_t>(std::lround((s * above.a + d * (255 - above.a)) / 255.0));
            };
            const Color8 expected(mix(above.r, 40), mix(above.g, 120), mix(above.b, 200), 255);
            // Tolerance 0: the baked picture has to give the rounded blend exactly, soft corners
            // included.
            ASSERT_TRUE(colourNear(shown, expected, 0)) << x << ", " << y;
            // Counts the partly transparent pixels, so the check after the loops shows that real
            // blending was tested and not just copying.
            blended += above.a != 0 && above.a != 255;
        }
    }
    // The corners are soft: the picture is not opaque as a whole.
    EXPECT_GT(blended, 100);
}

}  // namespace
