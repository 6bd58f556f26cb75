#include "data/IdiomNotes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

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
            // A two-byte lead keeps its low five bits. For example í is C3 AD: 3 shifted left by
            // six, joined with 0x2D, gives 0xED.
            cp = c & 0x1F, n = 2;
        } else if ((c >> 4) == 14) {
            cp = c & 0x0F, n = 3;
        } else {
            // Stray continuation bytes and four-byte leads land here, so text beyond U+FFFF is
            // refused.
            return false;
        }
        // A sequence cut off at the end of the text is refused before its missing bytes are read.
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
            // The bound is inclusive so that an empty item after a final comma is still looked up
            // and fails. With "ab,cd" the starts are 0 and 3, then 6, which is past the size of 5
            // and ends the loop.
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
    // Compared as products to avoid rounding: 3856 idioms need at least 3085 glosses.
    EXPECT_GE(glossed * 100, idioms * 80);
    EXPECT_EQ(notes.find("名胜古迹")->pinyin, "míng shèng gǔ jì");
}

// Code points of a UTF-8 text (the notes are checked to be valid UTF-8 by cleanText).
size_t characters(const std::string& text) {
    size_t n = 0;
    for (unsigned char c : text)
        n += (c & 0xC0) != 0x80;
    return n;
}

std::vector<std::string> syllables(const std::string& pinyin) {
    std::vector<std::string> out;
    std::istringstream in(pinyin);
    for (std::string s; in >> s;)
        out.push_back(s);
    return out;
}

class ShippedNotes : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        notes_ = new IdiomNotes;
        ASSERT_TRUE(notes_->loadFromRoot(engine::plist::readFile(kWords + "IdiomNotes.plist").asMap()));
    }
    static void TearDownTestSuite() {
        delete notes_;
        notes_ = nullptr;
    }
    static const game::IdiomNote& note(const std::string& idiom) {
        static const game::IdiomNote none;
        const game::IdiomNote* found = notes_->find(idiom);
        EXPECT_NE(found, nullptr) << idiom;
        return found ? *found : none;
    }
    static IdiomNotes* notes_;
};

IdiomNotes* ShippedNotes::notes_ = nullptr;

// Readings the dictionaries disagree on or lack, as a careful reader has them: polyphones read by their
// sense in the idiom, 儿 as a syllable of its own.
TEST_F(ShippedNotes, HardReadingsAreRight) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"鬼蜮伎俩", "guǐ yù jì liǎng"},
        {"击中要害", "jī zhòng yào hài"},
        {"肩摩毂击", "jiān mó gǔ jī"},
        {"反攻倒算", "fǎn gōng dào suàn"},
        {"大气磅礴", "dà qì páng bó"},
        {"兴味索然", "xìng wèi suǒ rán"},
        {"灾难深重", "zāi nàn shēn zhòng"},
        {"帝王将相", "dì wáng jiàng xiàng"},
        {"茁壮成长", "zhuó zhuàng chéng zhǎng"},
        {"为国捐躯", "wèi guó juān qū"},
        {"七十二行", "qī shí èr háng"},
        {"鼓乐齐鸣", "gǔ yuè qí míng"},
        {"孤儿寡妇", "gū ér guǎ fù"},
        {"儿女情长", "ér nǚ qíng cháng"},
        {"妻儿老小", "qī ér lǎo xiǎo"},
        {"吊儿郎当", "diào ér láng dāng"},
        {"物美价廉", "wù měi jià lián"},
        {"一哄而散", "yī hòng ér sàn"},
        {"衣锦还乡", "yì jǐn huán xiāng"},
        {"一语中的", "yī yǔ zhòng dì"},
    };
    for (const auto& [idiom, pinyin] : cases)
        EXPECT_EQ(note(idiom).pinyin, pinyin) << idiom;
    EXPECT_TRUE(note("鬼蜮伎俩").reviewed);
    EXPECT_FALSE(note("名胜古迹").reviewed);
}

// Figurative senses come first and survive the shortening; references, citations and garbled text of the
// source are replaced by what the idiom means.
TEST_F(ShippedNotes, HardTextsCarryTheMeaning) {
    for (const char* idiom : {"一落千丈", "一诺千金", "一败涂地", "一锤定音"})
        EXPECT_EQ(note(idiom).gloss.rfind("fig. ", 0), 0u) << idiom << ": " << note(idiom).gloss;
    // The literal sense would pass the card's 80 characters and goes; the figurative one stays.
    EXPECT_EQ(note("一落千丈").gloss,
              "fig. (of business, popularity etc) to suffer a sudden, devastating decline");
    EXPECT_EQ(note("一毛不拔").gloss, "fig. extremely stingy; lit. unwilling to spare a single hair");

    const std::vector<std::pair<std::string, std::string>> explanations = {
        {"一夫当关", "形容地势险要，易守难攻。"},    // 见"一夫当关，万夫莫开"。
        {"一时三刻", "指极短的时间。"},              // 同"一时半刻"。
        {"三十而立", "谓人在三十岁前后有所成就。"},  // 《论语．为政》… 后以"三十而立"谓…
        {"巧夺天工", "人工的精巧胜过天然。形容技艺巧妙。"},      // …语出赵孟b13e！…
        {"游山玩水", "游览山水风景。"},                          // …'"。
        {"党同伐异", "偏袒同自己一派的人，攻击不同派别的人。"},  // a film of 1916
    };
    for (const auto& [idiom, text] : explanations)
        EXPECT_EQ(note(idiom).explanation, text) << idiom;
    // A reference to the idiom itself: 一目了然 → 见"一目了然"。
    EXPECT_FALSE(note("一目了然").explanation.empty());
    EXPECT_EQ(note("一目了然").explanation.find("一目了然"), std::string::npos);
}

// What every card shows: a reading of one syllable per character, and an explanation that is neither a bare
// reference, a source citation nor an example, carries no Latin letter or digit and fits the card.
TEST_F(ShippedNotes, EveryNoteFitsTheCard) {
    const std::vector<std::string> references = {"见“", "见\"", "同“", "同\"", "亦作“", "亦作\""};
    for (const game::IdiomNote& n : notes_->all()) {
        EXPECT_EQ(syllables(n.pinyin).size(), characters(n.idiom)) << n.idiom << ": " << n.pinyin;
        for (const std::string& s : syllables(n.pinyin))
            EXPECT_NE(s, "r") << n.idiom;
        const std::string& text = n.explanation;
        EXPECT_LE(characters(text), 60u) << n.idiom << ": " << text;
        EXPECT_TRUE(std::none_of(text.begin(), text.end(),
                                 [](char c) { return std::isalnum(static_cast<unsigned char>(c)); }))
            << n.idiom << ": " << text;
        for (const std::string& reference : references)
            EXPECT_NE(text.rfind(reference, 0), 0u) << n.idiom << ": " << text;
        EXPECT_NE(text.rfind("语出", 0), 0u) << n.idiom << ": " << text;
        EXPECT_NE(text.rfind("《", 0), 0u) << n.idiom << ": " << text;
        // An explanation that quotes its idiom is an example run into the meaning.
        EXPECT_EQ(text.find(n.idiom), std::string::npos) << n.idiom << ": " << text;
    }
}

}  // namespace
