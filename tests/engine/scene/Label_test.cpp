/*
 * Measures and draws text with real font files, checking sizes, the choice of face, wrapping,
 * alignment and the handling of a missing font. Size checks read the label straight after creation
 * or a setter, with no frame rendered; drawing checks add the label to the scene and count pixels
 * that differ from a plain background. Font metrics differ a little between faces, so most
 * measured values are compared with a tolerance.
 */
#include "engine/scene/Label.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/backends/sdl/OffscreenView.h"
#include "engine/base/Log.h"
#include "engine/scene/LayerColor.h"
#include "tests/support/PixelFixture.h"

namespace {

using engine::Color8;
using engine::Label;
using engine::Size;
using engine::TextHAlignment;

class LabelTest : public testing_support::PixelFixture {
protected:
    // The default Size() sets no box, so the content size follows the text.
    Label* make(const std::string& text, const std::string& font = "Verdana-Thin", float size = 30,
                Size dimensions = Size(), TextHAlignment align = TextHAlignment::Left) {
        return Label::createWithSystemFont(text, font, size, dimensions, align);
    }
};

TEST_F(LabelTest, SizesComeFromTheRealFont) {
    for (const char* font : {"Verdana-Thin", "arial", "Verdana-Bold"}) {
        Label* one = make("8", font);
        Label* four = make("8888", font);
        EXPECT_GT(one->getContentSize().width, 5) << font;
        // Four equal digits should advance four times as far as one.
        EXPECT_NEAR(four->getContentSize().width, 4 * one->getContentSize().width, 2) << font;
        EXPECT_EQ(four->getContentSize().height, one->getContentSize().height) << font;
        EXPECT_GE(one->getContentSize().height, 30) << font;
        EXPECT_LT(one->getContentSize().height, 45) << font;
        EXPECT_GT(make("8", font, 60)->getContentSize().height, 1.8f * one->getContentSize().height) << font;
    }
    // The bold face is a different, wider face than the thin one.
    EXPECT_NE(make("Hello", "Verdana-Bold")->getFontFile(), make("Hello", "Verdana-Thin")->getFontFile());
    EXPECT_GT(make("Hello", "Verdana-Bold")->getContentSize().width,
              make("Hello", "Verdana-Thin")->getContentSize().width);
}

TEST_F(LabelTest, ChineseTextGetsAFaceThatHasItsCharacters) {
    Label* latin = make("BEST");
    // The same font name is requested as for the Latin label, yet another file is used, so the
    // choice of face depends on the text.
    Label* chinese = make("一心一意");
    EXPECT_NE(chinese->getFontFile(), latin->getFontFile());
    // Ideographs are square: four of them at size 30 are about 120 wide.
    EXPECT_NEAR(chinese->getContentSize().width, 120, 8);
    // Changing the text measures the label again: eight ideographs at size 30 are about 240 wide.
    chinese->setString("画龙点睛守株待兔");
    EXPECT_NEAR(chinese->getContentSize().width, 240, 12);
}

TEST_F(LabelTest, DimensionsFixTheBox) {
    Label* label = make("hello", "arial", 36, Size(440, 296), TextHAlignment::Center);
    EXPECT_EQ(label->getContentSize(), Size(440, 296));
    label->setString("一个很长很长的句子");
    EXPECT_EQ(label->getContentSize(), Size(440, 296));
    // A height of 0 leaves the height open while the width stays fixed. Nine ideographs at size 36
    // need about 324 units, more than 200, so the text wraps and the height follows the layout.
    label->setDimensions(Size(200, 0));
    EXPECT_EQ(label->getContentSize().width, 200);
    EXPECT_GT(label->getStringNumLines(), 1);
    EXPECT_NEAR(label->getContentSize().height, label->getLayout().height, 1);
}

TEST_F(LabelTest, EmptyTextHasNoSize) {
    Label* label = make("");
    EXPECT_EQ(label->getContentSize(), Size());
    EXPECT_EQ(label->getStringNumLines(), 0);
    // An empty label must also get through a render without trouble.
    scene()->addChild(label);
    engine::OffscreenView::render();
}

TEST_F(LabelTest, MissingFontFileGivesOneErrorLineAndAnEmptyLabel) {
    // The capture has to exist before the label, because the error is logged during creation.
    engine::LogCapture log;
    Label* label = make("hello", "fonts/no_such_font.ttf");
    ASSERT_NE(label, nullptr);
    // Stops the test if there is no line, since lines()[0] would then be out of range.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0], "error! font not found: fonts/no_such_font.ttf");
    EXPECT_EQ(label->getContentSize(), Size());
    EXPECT_EQ(label->getString(), "hello");
    label->setPosition(320, 568);
    scene()->addChild(label);
    // The text is kept, but nothing is drawn for it.
    EXPECT_EQ(inkInside(label, Color8::black()), 0);
}

TEST_F(LabelTest, FontFileFromTheSearchPathsIsUsed) {
    // A font given as a file is looked up like any resource; an absolute path is taken as it is.
    Label* label = make("Hi", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
    EXPECT_EQ(label->getFontFile(), "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
    EXPECT_GT(label->getContentSize().width, 0);
}

TEST_F(LabelTest, ChineseTextIsDrawnInsideItsBox) {
    // Placed at -1 so that the white layer lies behind the label, which is added at the default
    // order.
    scene()->addChild(engine::LayerColor::create(Color8(255, 255, 255, 255)), -1);
    Label* label = make("成语消消看", "Verdana-Thin", 60);
    label->setTextColor(Color8(69, 64, 61, 255));
    label->setPosition(320, 568);
    scene()->addChild(label);
    const int ink = inkInside(label, Color8::white());
    // Five ideographs of 60 units cover a good part of their 300 × 60 box.
    EXPECT_GT(ink, 300 * 60 / 8);
    EXPECT_EQ(inkAround(label, Color8::white(), 20), 0);
    // The ink has the text colour.
    const engine::Image frame = engine::OffscreenView::capture();
    int dark = 0;
    // The 300 × 60 box centred on (320, 568) covers columns 170..469 and rows 538..597. Row 568 is
    // also 1136 - 568, so the flip of y changes nothing here. Edge pixels blend with white and
    // miss the exact match, hence the modest threshold.
    for (int y = 538; y < 598; ++y) {
        for (int x = 170; x < 470; ++x)
            dark += frame.pixel(x, y) == Color8(69, 64, 61, 255);
    }
    EXPECT_GT(dark, 200);
}

TEST_F(LabelTest, AlignmentPlacesTextInTheBox) {
    scene()->addChild(engine::LayerColor::create(Color8(255, 255, 255, 255)), -1);
    // A box 440 wide centred on 320 runs from 100 to 540. Two ideographs of 30 make 60 units of
    // text, whose middle is 130 when flush left and 510 when flush right.
    const struct {
        TextHAlignment align;
        float inkCentre;
    } cases[] = {
        {TextHAlignment::Left, 100 + 30}, {TextHAlignment::Center, 320}, {TextHAlignment::Right, 540 - 30}};
    for (const auto& c : cases) {
        Label* label = make("一二", "arial", 30, Size(440, 40), c.align);
        label->setTextColor(Color8(0, 0, 0, 255));
        label->setPosition(320, 568);
        scene()->addChild(label);
        engine::OffscreenView::render();
        const engine::Image frame = engine::OffscreenView::capture();
        double sum = 0;
        int n = 0;
        for (int y = 548; y < 588; ++y) {
            for (int x = 100; x < 540; ++x) {
                // Any pixel that is not white counts, soft edges included, and the mean of their
                // columns gives the middle of the ink.
                if (frame.pixel(x, y) != Color8::white()) {
                    sum += x;
                    ++n;
                }
            }
        }
        // Guards the division below when nothing was drawn.
        ASSERT_GT(n, 0);
        EXPECT_NEAR(sum / n, c.inkCentre, 6) << static_cast<int>(c.align);
        // Otherwise this label's ink would shift the mean of the next case.
        label->removeFromParent();
    }
}

}  // namespace
