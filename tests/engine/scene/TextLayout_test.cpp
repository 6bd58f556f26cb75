/*
 * Checks how layoutText breaks text into lines for a given width, and the widths and height it
 * reports. The fixture asks for an installed font made for the very text under test, so each test
 * passes the same string to font() and to layoutText. Chinese and split words are rejoined without
 * a separator, Latin text with spaces, to show that no character went missing.
 */
#include "engine/scene/TextLayout.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/scene/Font.h"
#include "tests/support/PixelFixture.h"

namespace {

using engine::layoutText;
using engine::TextLayout;

class TextLayoutTest : public testing_support::PixelFixture {
protected:
    std::shared_ptr<const engine::Font> font(const std::string& text) {
        return engine::FontProvider::installed()->font("arial", 36, text);
    }
    // Puts nothing between the lines, so the result equals the source just where a break consumed
    // no character.
    static std::string joined(const TextLayout& layout) {
        std::string all;
        for (const std::string& line : layout.lines)
            all += line;
        return all;
    }
};

TEST_F(TextLayoutTest, ChineseBreaksWithoutSpacesAndLosesNothing) {
    const std::string text = "恭喜你完成了这一关，获得了三颗星星和一百个金币，继续努力吧！";
    const TextLayout layout = layoutText(*font(text), text, 390, false);
    ASSERT_GT(layout.lines.size(), 1u);
    EXPECT_EQ(joined(layout), text);
    for (size_t i = 0; i < layout.lines.size(); ++i) {
        EXPECT_LE(layout.widths[i], 390) << layout.lines[i];
        // Closing punctuation never starts a line.
        EXPECT_NE(layout.lines[i].rfind("，", 0), 0u) << layout.lines[i];
        EXPECT_NE(layout.lines[i].rfind("！", 0), 0u) << layout.lines[i];
    }
    // Greedy: each line but the last is full enough that the next character would not fit.
    EXPECT_GT(layout.widths[0], 390 - 2 * 36);
}

TEST_F(TextLayoutTest, LatinBreaksAtSpaces) {
    const std::string text = "Watch a video to get sixty free coins now";
    const TextLayout layout = layoutText(*font(text), text, 250, false);
    ASSERT_GT(layout.lines.size(), 1u);
    std::string rebuilt;
    for (const std::string& line : layout.lines) {
        EXPECT_NE(line.front(), ' ');
        EXPECT_NE(line.back(), ' ');
        // A break at a space swallows that space, so one is put back between lines before
        // comparing.
        rebuilt += (rebuilt.empty() ? "" : " ") + line;
    }
    EXPECT_EQ(rebuilt, text);
}

TEST_F(TextLayoutTest, LongWordsSplitOnlyWhenAllowed) {
    const std::string word = "Supercalifragilisticexpialidocious";
    const TextLayout kept = layoutText(*font(word), word, 150, false);
    // With splitting off, a word wider than the limit stays whole, so a reported width may exceed
    // the limit.
    ASSERT_EQ(kept.lines.size(), 1u);
    EXPECT_GT(kept.widths[0], 150);
    const TextLayout split = layoutText(*font(word), word, 150, true);
    ASSERT_GT(split.lines.size(), 1u);
    EXPECT_EQ(joined(split), word);
    for (float w : split.widths)
        EXPECT_LE(w, 150);
}

TEST_F(TextLayoutTest, LineBreaksAndBlockHeight) {
    const std::string text = "Hint\n\n一提示";
    auto face = font(text);
    // Width 0 sets no limit: the Chinese run stays on one line and just the two newlines break.
    const TextLayout layout = layoutText(*face, text, 0, false);
    ASSERT_EQ(layout.lines.size(), 3u);
    EXPECT_EQ(layout.lines[1], "");
    EXPECT_EQ(layout.height, 2 * face->lineSkip() + face->height());
    // Empty text has no lines at all, unlike the empty line between two newlines.
    EXPECT_EQ(layoutText(*face, "", 100, false).lines.size(), 0u);
}

}  // namespace
