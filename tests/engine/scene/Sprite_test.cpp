/*
 * Checks sprites from loading to drawing: the size taken from the picture, the result of an
 * unusable file, replacing picture or frame, and the pixels that reach the screen. Drawing tests
 * compare the rendered frame with the source picture or with another sprite. A picture 260 high
 * centred at design y 568 starts at frame row 438, and picture rows run downwards like frame rows,
 * so a texel's row is simply added to 438.
 */
#include "engine/scene/Sprite.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/backends/sdl/OffscreenView.h"
#include "engine/base/Log.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/TextureCache.h"
#include "tests/support/PixelFixture.h"

namespace {

using engine::Color8;
using engine::LogCapture;
using engine::OffscreenView;
using engine::Point;
using engine::Size;
using engine::Sprite;
using testing_support::colourNear;

class SpriteTest : public testing_support::PixelFixture {
protected:
    // The order of -10 keeps the layer behind sprites added later at the default order.
    void whiteBackground() { scene()->addChild(engine::LayerColor::create(Color8(255, 255, 255, 255)), -10); }
};

TEST_F(SpriteTest, SizeIsThePicturesPixelSize) {
    const struct {
        const char* file;
        Size size;
    } cases[] = {
        {"game_circle_1.png", {260, 260}}, {"game_circle_2.png", {174, 174}},
        {"game_circle_3.png", {125, 125}}, {"game_circle_4.png", {90, 90}},
        {"game_circle_5.png", {78, 78}},   {"game_circle_b.png", {78, 78}},
        {"menu_btn.png", {440, 96}},       {"gf_star_lizi.png", {32, 32}},
        {"menu_bg.png", {640, 1400}},
    };
    for (const auto& c : cases) {
        Sprite* sprite = Sprite::create(c.file);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->getContentSize(), c.size) << c.file;
        // The texture is read on the next line, so a failed load has to end the test here.
        ASSERT_NE(sprite->getTexture(), nullptr) << c.file;
        EXPECT_EQ(sprite->getTexture()->getPixelsWide(), c.size.width) << c.file;
        EXPECT_EQ(sprite->getFileName(), c.file);
        EXPECT_EQ(sprite->getAnchorPoint(), Point(0.5f, 0.5f));
    }
}

TEST_F(SpriteTest, UnusablePictureGivesOneErrorLineAndAnEmptySprite) {
    // Two different failures are covered: a file that does not exist, and one that is named like a
    // picture but cannot be decoded as one.
    const std::string cases[] = {"no_such_picture.png", std::string(TEST_SOURCE_DIR) +
                                                            "/tests/fixtures/engine/scene/not_a_picture.png"};
    for (const std::string& file : cases) {
        // Made anew for each file, so the count of one line applies to that file alone.
        LogCapture log;
        Sprite* sprite = Sprite::create(file);
        ASSERT_NE(sprite, nullptr) << file;
        ASSERT_EQ(log.lines().size(), 1u) << file;
        // rfind with position 0 can match at the start and nowhere else, so this tests for a
        // prefix.
        EXPECT_EQ(log.lines()[0].rfind("error!", 0), 0u) << log.lines()[0];
        EXPECT_NE(log.lines()[0].find(file), std::string::npos) << log.lines()[0];
        EXPECT_EQ(sprite->getTexture(), nullptr);
        EXPECT_EQ(sprite->getContentSize(), Size());
        sprite->setPosition(320, 568);
        scene()->addChild(sprite);
        OffscreenView::render();
        // Drawing the empty sprite must not report the error again on each frame.
        EXPECT_EQ(log.lines().size(), 1u);
    }
}

TEST_F(SpriteTest, ReplacingThePictureTakesItsSize) {
    Sprite* sprite = Sprite::create("game_circle_1.png");
    sprite->setTexture("menu_btn.png");
    EXPECT_EQ(sprite->getContentSize(), Size(440, 96));
    EXPECT_EQ(sprite->getFileName(), "menu_btn.png");

    Sprite* other = Sprite::create("game_circle_5.png");
    // Taking over a frame shares the other sprite's texture, so the pointers are equal, and the
    // size changes from 440 × 96 to 78 × 78.
    sprite->setSpriteFrame(other->getSpriteFrame());
    EXPECT_EQ(sprite->getTexture(), other->getTexture());
    EXPECT_EQ(sprite->getContentSize(), Size(78, 78));

    // The content size follows the chosen part, here the left half of the 78 wide picture, not the
    // whole texture.
    sprite->setTextureRect(engine::Rect(0, 0, 39, 78));
    EXPECT_EQ(sprite->getContentSize(), Size(39, 78));
}

TEST_F(SpriteTest, DrawsThePicturesPixelsAtItsPlace) {
    Sprite* sprite = Sprite::create("game_circle_1.png");
    sprite->setPosition(320, 568);
    scene()->addChild(sprite);
    OffscreenView::render();
    const engine::Image& picture = sprite->getTexture()->getImage();
    // Lower left of the picture at design (190, 438): frame pixel (190, 1136 − 438 − 260).
    for (const Point texel : {Point(130, 130), Point(60, 70), Point(200, 220), Point(128, 20)}) {
        const Color8 p = picture.pixel(static_cast<int>(texel.x), static_cast<int>(texel.y));
        // A partly transparent texel would be blended with the black frame and could not equal the
        // source.
        if (p.a != 255) continue;
        // The tolerance is 0: an unscaled, opaque picture must arrive unchanged.
        EXPECT_TRUE(colourNear(
            OffscreenView::readPixel(190 + static_cast<int>(texel.x), 438 + static_cast<int>(texel.y)), p, 0))
            << texel.x << "," << texel.y;
    }
    // Outside the picture the frame keeps its clear colour.
    EXPECT_EQ(OffscreenView::readPixel(185, 568), Color8(0, 0, 0, 255));
}

TEST_F(SpriteTest, FlippingMirrorsThePicture) {
    Sprite* plain = Sprite::create("game_circle_1.png");
    plain->setPosition(160, 568);
    Sprite* flipped = Sprite::create("game_circle_1.png");
    flipped->setPosition(480, 568);
    flipped->setFlippedX(true);
    flipped->setFlippedY(true);
    scene()->addChild(plain);
    scene()->addChild(flipped);
    OffscreenView::render();
    // Frame rows: both pictures span y 438..697; plain x 30..289, flipped x 350..609.
    for (int dy = 0; dy < 260; dy += 13) {
        for (int dx = 0; dx < 260; dx += 13) {
            // Flipping both axes pairs each pixel with the one at the opposite corner: for dx = dy
            // = 0, (30, 438) matches (609, 697). Steps of 13 test 400 points.
            ASSERT_EQ(OffscreenView::readPixel(30 + dx, 438 + dy),
                      OffscreenView::readPixel(609 - dx, 697 - dy))
                << dx << "," << dy;
        }
    }
}

TEST_F(SpriteTest, ContentSizeStretchesThePicture) {
    Sprite* sprite = Sprite::create("menu_btn_m.png");
    // The box is set apart from the picture's own size, and the picture has to fill it. The check
    // below wants more than 60480 of its 80640 pixels covered.
    sprite->setContentSize(Size(420, 192));
    sprite->setPosition(320, 568);
    scene()->addChild(sprite);
    // The light button covers most of its stretched box on the black frame, and nothing beyond it.
    EXPECT_GT(inkInside(sprite, Color8::black()), 420 * 192 * 3 / 4);
    EXPECT_EQ(inkAround(sprite, Color8::black(), 10), 0);
}

TEST_F(SpriteTest, OpacityAndColourMultiplyThePixels) {
    // White behind the sprite makes the background's share visible in the result; over black it
    // would add nothing.
    whiteBackground();
    Sprite* sprite = Sprite::create("game_circle_1.png");
    sprite->setPosition(320, 568);
    scene()->addChild(sprite);
    // Texel (130, 130) lands on the sprite's position, (320, 568), which is the point read back
    // below.
    const Color8 picture = sprite->getTexture()->getImage().pixel(130, 130);
    // The formula below weights by the sprite's opacity alone, so it holds for an opaque texel.
    ASSERT_EQ(picture.a, 255);
    sprite->setColor(Color8(255, 0, 128));
    sprite->setOpacity(128);
    const Color8 shown = pixelAt({320, 568});
    // The tint is applied first, then the result is mixed with white by 128 to 127. For p = 200
    // and tint 128: 200 * 128 / 255 = 100, then (100 * 128 + 255 * 127) / 255 = 177. A tint of 0
    // leaves white's share, 127. Integer division drops fractions at both steps, and the
    // comparison allows a difference of 3.
    const auto over = [](int p, int tint) {
        return static_cast<uint8_t>((p * tint / 255 * 128 + 255 * 127) / 255);
    };
    EXPECT_TRUE(
        colourNear(shown, Color8(over(picture.r, 255), over(picture.g, 0), over(picture.b, 128), 255), 3));
}

}  // namespace
