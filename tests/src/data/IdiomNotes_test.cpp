#include "data/IdiomNotes.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/base/Variant.h"
#include "engine/storage/PropertyList.h"

namespace {

using engine::Variant;
using engine::VariantMap;
using engine::VariantVector;
using game::IdiomNotes;

const std::string kWords = std::string(TEST_SOURCE_DIR) + "/resources/words/";

// True when every byte sequence is a character of the notes' alphabet: printable ASCII, CJK ideographs and
// punctuation, full-width forms, the Chinese quotes, dash, ellipsis and middle dot, or a pinyin vowel.
bool cleanText(const std::string& text, bool pinyin) {
    static const std::set<char32_t> extra = {0x201C, 0x201D, 0x2018, 0x2019, 0x2014, 0x2026, 0x00B7};
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        char32_t cp = 0;
        size_t n = 1;
        if (c < 0x80) {
            cp = c;
        } else if ((c >> 5) == 6) {
            cp = c & 0x1F, n = 2;
        } else if ((c >> 4) == 14) {
            cp = c & 0x0F, n = 3;
        } else {
            return false;
        }
        if (i + n > text.size()) return false;
        for (size_t k = 1; k < n; ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        i += n;
        const bool ok = (cp >= 0x20 && cp <= 0x7E) || (cp >= 0x3000 && cp <= 0x303F) ||
                        (cp >= 0x4E00 && cp <= 0x9FFF) || (cp >= 0xFF01 && cp <= 0xFF5E) || extra.count(cp) ||
                        (pinyin && cp >= 0xE0 && cp <= 0x1DC);
        if (!ok) return false;
    }
    return true;
}

TEST(IdiomNotesTest, ParsesEntriesAndSkipsBrokenOnes) {
    const VariantMap root{
        {"reviewed", Variant("大展宏图")},
        {"notes",
         Variant(VariantVector{Variant("名胜古迹|míng shèng gǔ jì|风景优美的著名地方。|scenic spots"),
                               Variant("大展宏图|dà zhǎn hóng tú|实施远大的计划。|"),
                               Variant("|no idiom|x|y"), Variant("短|only two")})}};
    IdiomNotes notes;
    ASSERT_TRUE(notes.loadFromRoot(root));
    EXPECT_EQ(notes.size(), 2u);
    const game::IdiomNote* first = notes.find("名胜古迹");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->pinyin, "míng shèng gǔ jì");
    EXPECT_EQ(first->gloss, "scenic spots");
    EXPECT_FALSE(first->reviewed);
    const game::IdiomNote* second = notes.find("大展宏图");
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->gloss.empty());
    EXPECT_TRUE(second->reviewed);
    EXPECT_EQ(notes.find("一心一意"), nullptr);
    EXPECT_FALSE(IdiomNotes().loadFromRoot(VariantMap{}));
}

// Every idiom the catalogue ships has pinyin and a Chinese explanation, at least 80 % an English gloss, and
// no text holds a control or garbled character.
TEST(IdiomNotesTest, ShippedNotesCoverTheCatalogue) {
    IdiomNotes notes;
    ASSERT_TRUE(notes.loadFromRoot(engine::plist::readFile(kWords + "IdiomNotes.plist").asMap()));
    const Variant catalogue = engine::plist::readFile(kWords + "WordsItems.plist");
    size_t idioms = 0, glossed = 0;
    for (const Variant& mode : catalogue.asMap().get("item").asVector()) {
        for (const Variant& level : mode.asMap().get("levels").asVector()) {
            std::string words = level.asMap().get("words").asString();
            for (size_t start = 0; start <= words.size();) {
                size_t end = words.find(',', start);
                if (end == std::string::npos) end = words.size();
                const std::string idiom = words.substr(start, end - start);
                start = end + 1;
                ++idioms;
                const game::IdiomNote* note = notes.find(idiom);
                ASSERT_NE(note, nullptr) << idiom;
                EXPECT_FALSE(note->pinyin.empty()) << idiom;
                EXPECT_FALSE(note->explanation.empty()) << idiom;
                EXPECT_TRUE(cleanText(note->pinyin, true)) << idiom;
                EXPECT_TRUE(cleanText(note->explanation, false)) << idiom;
                EXPECT_TRUE(cleanText(note->gloss, false)) << idiom;
                if (!note->gloss.empty()) ++glossed;
            }
        }
    }
    EXPECT_EQ(idioms, 3856u);
    EXPECT_GE(glossed * 100, idioms * 80);
    EXPECT_EQ(notes.find("名胜古迹")->pinyin, "míng shèng gǔ jì");
}

}  // namespace
