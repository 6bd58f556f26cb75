// The game in Traditional characters (--lang zh-Hant), played through the built player executable: every
// text a level shows (board, top and bottom bars, passed screen, idiom card) is in Traditional forms, and the
// board is traced in them. What counts as a Simplified form is read off the committed tables: a character the
// conversion replaced somewhere and never kept anywhere.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Variant.h"
#include "engine/storage/PropertyList.h"
#include "tests/programs/player/PlayerProcess.h"
#include "tests/programs/player/SceneDumps.h"
#include "tests/support/TempDir.h"
#include "util/TextUtils.h"

namespace {

using player_testing::first;
using player_testing::visit;
using rapidjson::Value;

// X and Y of the tap on the passed screen that opens the idiom card, written as the script's tap
// command takes them.
constexpr const char* kPassedIdioms = "320 176";

// The UTF-8 characters of text, each as its bytes.
std::vector<std::string> characters(const std::string& text) {
    std::vector<std::string> out;
    for (char byte : text) {
        // Bytes of the form 10xxxxxx continue a character and any other byte starts one. For E4 B8
        // AD, the first gives C0 under the mask and opens an entry, the other two give 80 and join
        // it, so the result is one character. The test for an empty list gives a text that begins
        // with a continuation byte an entry to append to.
        if ((static_cast<unsigned char>(byte) & 0xC0) != 0x80 || out.empty()) out.emplace_back();
        out.back() += byte;
    }
    return out;
}

// The Simplified characters of the shipped texts that the Traditional tables always replace.
class SimplifiedForms {
public:
    // The order matters: the explanations are read first because the idioms are paired with them,
    // and the kept characters are taken out last, when every table has been seen.
    SimplifiedForms() {
        std::map<std::string, std::string> explanations;
        const engine::VariantMap notes =
            engine::plist::readFile(TEST_SOURCE_DIR "/resources/words/IdiomNotes.plist").asMap();
        for (const engine::Variant& entry : notes.get("notes").asVector()) {
            const engine::VariantVector fields = game::split(entry.asString(), "|");
            // Field 0 is the idiom and field 2 its Simplified explanation, the counterpart of
            // field 2 in the Traditional table. Shorter entries have none and are passed over.
            if (fields.size() >= 3) explanations[fields[0].asString()] = fields[2].asString();
        }
        const engine::VariantMap idioms =
            engine::plist::readFile(TEST_SOURCE_DIR "/resources/words/IdiomsTraditional.plist").asMap();
        for (const engine::Variant& entry : idioms.get("idioms").asVector()) {
            const engine::VariantVector fields = game::split(entry.asString(), "|");
            if (fields.size() != 3) continue;
            pair(fields[0].asString(), fields[1].asString());
            forms_[fields[0].asString()] = fields[1].asString();
            // An idiom without a note gets an empty explanation here, so pair then replaces
            // nothing and only records the Traditional characters as kept.
            pair(explanations[fields[0].asString()], fields[2].asString());
        }
        const engine::VariantMap cn =
            engine::plist::readFile(TEST_SOURCE_DIR "/resources/common/cn.plist").asMap();
        const engine::VariantMap tw =
            engine::plist::readFile(TEST_SOURCE_DIR "/resources/common/tw.plist").asMap();
        for (const auto& [key, text] : cn)
            pair(text.asString(), tw.get(key).asString());
        // A character that is replaced in one text but stands in some Traditional text can rightly
        // appear on the screen, so it must not count as Simplified. If 后 became 後 in one text and
        // stayed 后 in another, it would leave the set here. Doing this before all tables are
        // paired would miss characters kept in a later one.
        for (const std::string& kept : kept_)
            replaced_.erase(kept);
    }
    size_t size() const { return replaced_.size(); }
    // Empty when the idiom is not in the Traditional table.
    std::string traditionalOf(const std::string& idiom) const {
        const auto it = forms_.find(idiom);
        return it == forms_.end() ? "" : it->second;
    }
    // The characters of text that are Simplified forms.
    std::string in(const std::string& text) const {
        std::string found;
        for (const std::string& c : characters(text))
            if (replaced_.count(c)) found += c;
        return found;
    }

private:
    // Compares the two texts position by position: 马到 with 馬到 puts 马 among the replaced and both 馬
    // and 到 among the kept.
    void pair(const std::string& simplified, const std::string& traditional) {
        const std::vector<std::string> s = characters(simplified);
        const std::vector<std::string> t = characters(traditional);
        // Comes before the length check on purpose: texts of different lengths cannot be aligned,
        // but their Traditional characters still show what may appear.
        kept_.insert(t.begin(), t.end());
        if (s.size() != t.size()) return;
        for (size_t i = 0; i < s.size(); ++i)
            if (s[i] != t[i]) replaced_.insert(s[i]);
    }
    // Characters seen replaced; once the constructor is done, none of them is in kept_.
    std::set<std::string> replaced_;
    // All characters of the Traditional texts that were paired.
    std::set<std::string> kept_;
    // From an idiom's Simplified form to its Traditional one.
    std::map<std::string, std::string> forms_;
};

class TraditionalTextsTest : public ::testing::Test {
protected:
    // The idioms of the first level with this id in any mode, joined by commas as the table has
    // them, or an empty string when no level has it.
    static std::string levelWords(const std::string& id) {
        const engine::VariantMap root =
            engine::plist::readFile(TEST_SOURCE_DIR "/resources/words/WordsItems.plist").asMap();
        for (const engine::Variant& mode : root.get("item").asVector())
            for (const engine::Variant& level : mode.asMap().get("levels").asVector())
                if (level.asMap().get("id").asString() == id) return level.asMap().get("words").asString();
        return "";
    }
    // The seed is fixed so that runs repeat, and the data directory lies in this test's own
    // temporary directory, so no earlier progress plays a part.
    player_testing::PlayerOutcome player(const std::string& script, const std::string& args) {
        return player_testing::runPlayer(
            dir_, "--headless --lang zh-Hant --seed 7 --data-dir " + dir_.file("data") + " " + args, script);
    }
    void load(const std::string& name, rapidjson::Document& document) {
        player_testing::parseDump(dir_.file(name), document);
    }
    // Nodes without a text or with an empty one are left out, so an empty result means that the
    // scene shows no text at all.
    static std::vector<std::string> texts(const Value& root) {
        std::vector<std::string> found;
        visit(root, [&](const Value& n) {
            if (n.HasMember("text") && n["text"].GetStringLength() > 0)
                found.push_back(n["text"].GetString());
        });
        return found;
    }

    testing_support::TempDir dir_;
};

TEST_F(TraditionalTextsTest, ALevelItsPassedScreenAndItsCardShowOnlyTraditionalForms) {
    const SimplifiedForms simplified;
    // With an empty or nearly empty set every text would pass the checks below, so the size is
    // checked first.
    ASSERT_GT(simplified.size(), 1000u) << "the tables replace a thousand and more characters";
    // Level 450: a 4 × 4 board of four idioms.
    const std::string script = "wait 1\ndump " + dir_.file("board.json") + "\nautoplay\nwait 1\ndump " +
                               dir_.file("passed.json") + "\ntap " + kPassedIdioms + "\nwait 0.5\ndump " +
                               dir_.file("card.json") + "\n";
    // A single run writes all three dumps: the board after a second, the passed screen a second
    // after autoplay, and the card half a second after the tap.
    const player_testing::PlayerOutcome outcome = player(script, "--level 450");
    ASSERT_EQ(outcome.code, 0) << outcome.err;
    // Without this, passed.json could be just another dump of the board and its texts would still
    // pass.
    EXPECT_NE(outcome.out.find("autoplay: level 450 passed"), std::string::npos) << outcome.out;

    std::vector<std::string> boardText;
    for (const char* name : {"board.json", "passed.json", "card.json"}) {
        SCOPED_TRACE(name);
        rapidjson::Document dump;
        load(name, dump);
        const std::vector<std::string> shown = texts(dump["scene"]);
        EXPECT_FALSE(shown.empty());
        for (const std::string& text : shown)
            EXPECT_EQ(simplified.in(text), "") << text;
        if (std::string(name) == "board.json") boardText = shown;
    }

    // The card names the level's idioms in their Traditional forms, whose characters the board showed.
    rapidjson::Document card;
    load("card.json", card);
    // Only texts below the table count, so an idiom shown elsewhere on the screen does not stand
    // in for one missing from the card.
    const Value* table = first(card["scene"], "TableView");
    ASSERT_NE(table, nullptr);
    const std::vector<std::string> cardTexts = texts(*table);
    std::set<std::string> onBoard;
    // The board's characters each stand alone in a label, so longer texts, such as those of the
    // bars, are left out.
    for (const std::string& text : boardText)
        if (characters(text).size() == 1) onBoard.insert(text);
    for (const engine::Variant& idiom : game::split(levelWords("450"), ",")) {
        const std::string traditional = simplified.traditionalOf(idiom.asString());
        // Reports an idiom the table lacks by its own name, before an empty form is looked for on
        // the card.
        ASSERT_FALSE(traditional.empty()) << idiom.asString();
        EXPECT_NE(std::find(cardTexts.begin(), cardTexts.end(), traditional), cardTexts.end()) << traditional;
        for (const std::string& c : characters(traditional))
            EXPECT_EQ(onBoard.count(c), 1u) << c << " of " << traditional;
    }
}

}  // namespace
