#include "data/TraditionalIdioms.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "data/IdiomNotes.h"
#include "engine/base/Variant.h"
#include "engine/scene/Utf8.h"
#include "engine/storage/PropertyList.h"
#include "util/TextUtils.h"
#include "util/XCaseStringUtil.h"

namespace {

using engine::Variant;
using engine::VariantMap;
using engine::VariantVector;
using game::TraditionalIdioms;

TEST(TraditionalIdiomsTest, ParsesEntriesAndFindsThemBothWays) {
    const VariantMap root{
        {"idioms", Variant(VariantVector{Variant("发扬光大|發揚光大|發揚使光大。"),
                                         Variant("令人发指|令人髮指|使人頭髮豎起來。"), Variant("|無|x"),
                                         Variant("一丝不苟||x"), Variant("只有两段|隻有")})}};
    TraditionalIdioms table;
    ASSERT_TRUE(table.loadFromRoot(root));
    EXPECT_EQ(table.size(), 2u);
    const game::TraditionalIdiom* hair = table.find("令人发指");
    ASSERT_NE(hair, nullptr);
    EXPECT_EQ(hair->traditional, "令人髮指");
    EXPECT_EQ(hair->explanation, "使人頭髮豎起來。");
    EXPECT_EQ(table.findTraditional("發揚光大"), table.find("发扬光大"));
    EXPECT_EQ(table.find("一丝不苟"), nullptr);
    EXPECT_EQ(table.findTraditional("发扬光大"), nullptr);
    EXPECT_FALSE(TraditionalIdioms().loadFromRoot(VariantMap{}));
}

// True when traditional reads as a conversion of simplified: as many characters, and the same ones outside
// the ideographs (punctuation, digits, Latin letters), which the conversion never touches. A table made from
// an older text fails it, as almost any edit changes a length or a mark.
bool convertedFrom(const std::string& simplified, const std::string& traditional) {
    const std::u32string s = engine::decodeUtf8(simplified);
    const std::u32string t = engine::decodeUtf8(traditional);
    if (s.size() != t.size()) return false;
    for (size_t i = 0; i < s.size(); ++i)
        if ((s[i] < 0x4E00 || s[i] > 0x9FFF) && s[i] != t[i]) return false;
    return true;
}

// The shipped table: every catalogue idiom, converted whole by its words, in characters the board can show,
// with its explanation converted from the shipped notes (re-run derive_traditional.py when they change).
TEST(TraditionalIdiomsTest, TheShippedTableCoversTheCatalogue) {
    TraditionalIdioms table;
    ASSERT_TRUE(table.loadFromRoot(
        engine::plist::readFile(TEST_SOURCE_DIR "/resources/words/IdiomsTraditional.plist").asMap()));
    const VariantMap catalogue =
        engine::plist::readFile(TEST_SOURCE_DIR "/resources/words/WordsItems.plist").asMap();
    std::set<std::string> idioms;
    for (const Variant& mode : catalogue.get("item").asVector())
        for (const Variant& level : mode.asMap().get("levels").asVector())
            for (const Variant& word : game::split(level.asMap().get("words").asString(), ","))
                idioms.insert(word.asString());
    EXPECT_EQ(table.size(), idioms.size());
    game::IdiomNotes notes;
    ASSERT_TRUE(notes.loadFromRoot(
        engine::plist::readFile(TEST_SOURCE_DIR "/resources/words/IdiomNotes.plist").asMap()));
    for (const std::string& idiom : idioms) {
        const game::TraditionalIdiom* entry = table.find(idiom);
        ASSERT_NE(entry, nullptr) << idiom;
        EXPECT_EQ(table.findTraditional(entry->traditional), entry) << idiom;
        const VariantVector characters = game::splitToSingleWord(entry->traditional);
        EXPECT_EQ(characters.size(), 4u) << entry->traditional;
        for (const Variant& c : characters)
            EXPECT_EQ(c.asString().size(), 3u) << entry->traditional;
        EXPECT_FALSE(entry->explanation.empty()) << idiom;
        const game::IdiomNote* note = notes.find(idiom);
        ASSERT_NE(note, nullptr) << idiom;
        EXPECT_TRUE(convertedFrom(note->explanation, entry->explanation))
            << idiom << ": " << note->explanation << " / " << entry->explanation;
    }
    // One character, two Traditional forms by the idiom; and the Taiwan forms, not the older ones.
    const struct {
        const char* idiom;
        const char* traditional;
    } cases[] = {{"千钧一发", "千鈞一髮"}, {"令人发指", "令人髮指"}, {"意气风发", "意氣風發"},
                 {"发扬光大", "發揚光大"}, {"为人师表", "為人師表"}, {"众所周知", "眾所周知"}};
    for (const auto& item : cases) {
        const game::TraditionalIdiom* entry = table.find(item.idiom);
        ASSERT_NE(entry, nullptr) << item.idiom;
        EXPECT_EQ(entry->traditional, item.traditional);
    }
}

}  // namespace
