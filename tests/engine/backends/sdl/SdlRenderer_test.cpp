#include "engine/backends/sdl/SdlRenderer.h"

#include <gtest/gtest.h>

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
    engine::SdlRenderer& renderer() { return *OffscreenView::renderer(); }
};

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
    EXPECT_GE(afterFirst, 260u * 260 * 4);
    for (int i = 0; i < 5; ++i)
        OffscreenView::render();
    EXPECT_EQ(renderer().cachedBytes(), afterFirst);

    sprite->removeFromParent();
    stepFrames(1);
    engine::TextureCache::getInstance().removeUnusedTextures();
    EXPECT_LT(renderer().cachedBytes(), afterFirst - 260 * 260 * 4 + 1);
}

TEST_F(SdlRendererTest, CacheStaysWithinItsBudget) {
    renderer().setCacheBudget(1u << 20);
    Sprite* sprite = Sprite::create("game_circle_1.png");
    sprite->setPosition(320, 568);
    scene()->addChild(sprite);
    // Each colour is a new 260 × 260 baked picture of 270 KB.
    for (int i = 0; i < 20; ++i) {
        sprite->setColor(Color8(static_cast<uint8_t>(10 * i), 200, 100));
        OffscreenView::render();
        EXPECT_LE(renderer().cachedBytes(), (1u << 20) + 260u * 260 * 4) << i;
    }
    // Eviction never drops what the frame drew: the last colour still shows.
    EXPECT_NE(pixelAt({320, 568}), Color8::black());
}

TEST_F(SdlRendererTest, FillsOpaqueAndTranslucent) {
    scene()->addChild(engine::LayerColor::create(Color8(255, 255, 255, 255)));
    auto* veil = engine::LayerColor::create(Color8(0, 0, 0, 255), 320, 1136);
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
        EXPECT_NEAR(ink.midY(), 1136 - 568, 2) << c.scale << " " << c.rotation;
    }
}

}  // namespace
