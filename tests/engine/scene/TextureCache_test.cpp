/*
 * Exercises the shared texture cache: a picture is loaded once, a tinted copy is kept per picture
 * and colour, and unused textures can be dropped. Expected tints are computed pixel by pixel from
 * the untinted picture the same cache returns. The cache is a singleton that holds its textures
 * between calls, so the test that counts them empties it first.
 */
#include "engine/scene/TextureCache.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/Log.h"
#include "tests/support/PixelFixture.h"

namespace {

using engine::Color8;
using engine::ColorF;
using engine::Image;
using engine::Texture;
using engine::TextureCache;

class TextureCacheTest : public testing_support::PixelFixture {};

// Rounds to nearest instead of truncating. The product must lie in 0..255 to survive the cast,
// which holds here because the factors are at most 1.
uint8_t times(int value, float factor) {
    return static_cast<uint8_t>(std::lround(value * factor));
}

TEST_F(TextureCacheTest, LoadsEachPictureOnce) {
    Texture* first = TextureCache::getInstance().addImage("game_circle_3.png");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(TextureCache::getInstance().addImage("game_circle_3.png"), first);
    EXPECT_EQ(first->getName(), "game_circle_3.png");
    EXPECT_FALSE(first->hasPremultipliedAlpha());
}

// Every pixel of the tinted copy is the picture's premultiplied pixel times the colour, alpha included.
TEST_F(TextureCacheTest, TintMultipliesEveryPixelAlphaIncluded) {
    // The second colour has alpha 90, so it also scales the picture's alpha; black clears the
    // colour channels and leaves the alpha alone.
    const ColorF colours[] = {ColorF(Color8(253, 136, 191)), ColorF(Color8(221, 221, 221, 90)),
                              ColorF(0.65f, 0.65f, 0.65f, 1), ColorF(1 / 255.0f, 0.8968254f, 13 / 255.0f, 1),
                              ColorF(0, 0, 0, 1)};
    const Image& picture = TextureCache::getInstance().addImage("game_circle_3.png")->getImage();
    for (const ColorF& c : colours) {
        Texture* tinted = TextureCache::getInstance().tintedImage("game_circle_3.png", c);
        ASSERT_NE(tinted, nullptr);
        EXPECT_TRUE(tinted->hasPremultipliedAlpha());
        const Image& out = tinted->getImage();
        ASSERT_EQ(out.width(), picture.width());
        ASSERT_EQ(out.height(), picture.height());
        int transparent = 0;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                const Color8 p = picture.pixel(x, y);
                const float a = p.a / 255.0f;
                // The source is not premultiplied, so its alpha enters the colour channels once
                // here. Red 200 at alpha 128 under 0.65 gives 200 * 0.502 * 0.65 = 65.25, so 65.
                const Color8 expected(times(p.r, a * c.r), times(p.g, a * c.g), times(p.b, a * c.b),
                                      times(p.a, c.a));
                // A difference of 1 per channel leaves room for another order of rounding.
                ASSERT_TRUE(testing_support::colourNear(out.pixel(x, y), expected, 1)) << x << "," << y;
                if (p.a == 0) {
                    // No tolerance here: in a premultiplied picture, colour left under zero alpha
                    // would still add light when blended.
                    ASSERT_EQ(out.pixel(x, y), Color8(0, 0, 0, 0));
                    ++transparent;
                }
            }
        }
        EXPECT_GT(transparent, 0) << "the circle's corners are transparent";
    }
}

TEST_F(TextureCacheTest, TintedCopiesAreSharedPerColour) {
    auto& cache = TextureCache::getInstance();
    Texture* pink = cache.tintedImage("menu_btn.png", ColorF(Color8(253, 136, 191)));
    // The colour is built anew, so the match is by value and not by object.
    EXPECT_EQ(cache.tintedImage("menu_btn.png", ColorF(Color8(253, 136, 191))), pink);
    EXPECT_NE(cache.tintedImage("menu_btn.png", ColorF(Color8(75, 191, 234))), pink);
    EXPECT_NE(cache.addImage("menu_btn.png"), pink);
}

TEST_F(TextureCacheTest, UnusedTexturesCanBeDropped) {
    auto& cache = TextureCache::getInstance();
    cache.removeAllTextures();
    // This reference is what keeps the texture in use when the unused ones are dropped.
    engine::RefPtr<Texture> kept = cache.addImage("game_circle_4.png");
    cache.addImage("game_circle_5.png");
    cache.tintedImage("game_circle_5.png", ColorF(1, 0, 0, 1));
    // Three are two pictures and one tinted copy; tinting circle 5 reuses the picture already
    // loaded.
    EXPECT_EQ(cache.textureCount(), 3u);
    stepFrames(1);  // the frame's autorelease pool lets go of the new textures
    cache.removeUnusedTextures();
    // The picture and the tint of circle 5 both go, as nothing outside the cache holds them.
    EXPECT_EQ(cache.textureCount(), 1u);
    EXPECT_EQ(cache.addImage("game_circle_4.png"), kept.get());
}

TEST_F(TextureCacheTest, MissingPictureHasNoTint) {
    engine::LogCapture log;
    EXPECT_EQ(TextureCache::getInstance().tintedImage("no_such_picture.png", ColorF(1, 0, 0, 1)), nullptr);
    // The failed load is reported once, with no second line for the tint.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0], "error! picture not found: no_such_picture.png");
}

}  // namespace
