#include "util/SpriteWithColor.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/backends/sdl/OffscreenView.h"
#include "engine/base/Log.h"
#include "engine/scene/LayerColor.h"
#include "tests/support/PixelFixture.h"

namespace {

using engine::Color8;
using engine::ColorF;
using engine::Image;
using engine::OffscreenView;
using engine::Sprite;

class SpriteWithColorTest : public testing_support::PixelFixture {};

TEST_F(SpriteWithColorTest, TintedSpriteHasThePicturesSizeAndPremultipliedBlending) {
    Sprite* plain = Sprite::create("menu_btn.png");
    Sprite* tinted = game::spriteWithColor("menu_btn.png", ColorF(Color8(163, 145, 230)));
    ASSERT_NE(tinted, nullptr);
    EXPECT_EQ(tinted->getContentSize(), plain->getContentSize());
    EXPECT_EQ(tinted->getBlendMode(), engine::BlendMode::PremultipliedAlpha);
    EXPECT_EQ(tinted->getFileName(), "menu_btn.png");
    EXPECT_NE(tinted->getTexture(), plain->getTexture());
}

// On screen over white: each shown pixel is the tinted premultiplied pixel plus white times (1 − its alpha),
// for an opaque and for a translucent colour (the button cover's (221, 221, 221, 90)).
TEST_F(SpriteWithColorTest, ScreenShowsThePictureTimesTheColour) {
    const Color8 colours[] = {{75, 191, 234, 255}, {221, 221, 221, 90}, {1, 1, 1, 255}};
    scene()->addChild(engine::LayerColor::create(Color8(255, 255, 255, 255)), -1);
    const Image& picture = Sprite::create("game_circle_2.png")->getTexture()->getImage();
    for (const Color8 c : colours) {
        Sprite* sprite = game::spriteWithColor("game_circle_2.png", ColorF(c));
        sprite->setPosition(320, 568);
        scene()->addChild(sprite);
        OffscreenView::render();
        // The 174-pixel picture's top-left corner is at frame pixel (233, 481).
        for (int y = 0; y < picture.height(); y += 3) {
            for (int x = 0; x < picture.width(); x += 3) {
                const Color8 p = picture.pixel(x, y);
                const float a = p.a / 255.0f, tintAlpha = a * c.a / 255.0f;
                auto channel = [&](int value, int tint) {
                    const float shown = value * a * tint / 255.0f + 255 * (1 - tintAlpha);
                    return static_cast<uint8_t>(std::lround(std::min(255.0f, shown)));
                };
                const Color8 expected(channel(p.r, c.r), channel(p.g, c.g), channel(p.b, c.b), 255);
                // SDL's software blender is up to 2.9 off the exact blend on translucent pixels (measured
                // over all source values and alphas), and the 8-bit premultiplied picture adds a rounding
                // step.
                ASSERT_TRUE(
                    testing_support::colourNear(OffscreenView::readPixel(233 + x, 481 + y), expected, 4))
                    << "colour alpha " << int(c.a) << " at " << x << "," << y;
            }
        }
        sprite->removeFromParent();
    }
}

TEST_F(SpriteWithColorTest, MissingPictureGivesAnEmptySpriteAndOneErrorLine) {
    engine::LogCapture log;
    Sprite* sprite = game::spriteWithColor("no_such_button.png", ColorF(1, 0, 0, 1));
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getTexture(), nullptr);
    EXPECT_EQ(sprite->getContentSize(), engine::Size());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].rfind("error!", 0), 0u);
    EXPECT_NE(log.lines()[0].find("no_such_button.png"), std::string::npos);
}

}  // namespace
