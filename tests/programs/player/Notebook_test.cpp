// The notebook of idioms found, driven through the built player executable by touches: empty at first, then
// the idioms of three passed levels in the order found, kept across a kill, each row opening its card.
#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <stdlib.h>

#include <algorithm>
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

// Design points (640 × 1136): the main menu's notebook button and the notebook's first row.
constexpr const char* kNotebook = "125 228";
constexpr const char* kFirstRow = "320 786";

class NotebookTest : public ::testing::Test {
protected:
    player_testing::PlayerOutcome player(const std::string& script, const std::string& args = "") {
        return player_testing::runPlayer(
            dir_, "--headless --lang zh --seed 3 --data-dir " + dir_.file("data") + " " + args, script);
    }
    // The main menu's notebook opened, dumped to name; then the first row tapped and dumped to card.
    player_testing::PlayerOutcome openNotebook(const std::string& name, const std::string& card = "") {
        std::string script =
            "wait 1\ntap " + std::string(kNotebook) + "\nwait 0.5\ndump " + dir_.file(name) + "\n";
        if (!card.empty())
            script += "tap " + std::string(kFirstRow) + "\nwait 0.5\ndump " + dir_.file(card) + "\n";
        return player(script);
    }
    void load(const std::string& name, rapidjson::Document& document) {
        player_testing::parseDump(dir_.file(name), document);
    }
    static std::vector<std::string> texts(const Value& root) {
        std::vector<std::string> found;
        visit(root, [&](const Value& n) {
            if (n.HasMember("text")) found.push_back(n["text"].GetString());
        });
        return found;
    }
    // The idiom of each row, by row index: the row's second label (after its number).
    static std::vector<std::string> rows(const Value& table) {
        std::vector<std::pair<int, std::string>> indexed;
        visit(table, [&](const Value& n) {
            if (!n.HasMember("index")) return;
            const std::vector<std::string> labels = texts(n);
            indexed.emplace_back(n["index"].GetInt(), labels.size() > 1 ? labels[1] : "");
        });
        std::sort(indexed.begin(), indexed.end());
        std::vector<std::string> out;
        for (const auto& [index, idiom] : indexed)
            out.push_back(idiom);
        return out;
    }
    static std::set<std::string> levelIdioms(const std::string& id) {
        const engine::VariantMap root =
            engine::plist::readFile(TEST_SOURCE_DIR "/resources/words/WordsItems.plist").asMap();
        std::set<std::string> idioms;
        for (const engine::Variant& mode : root.get("item").asVector())
            for (const engine::Variant& level : mode.asMap().get("levels").asVector())
                if (level.asMap().get("id").asString() == id)
                    for (const engine::Variant& word :
                         game::split(level.asMap().get("words").asString(), ","))
                        idioms.insert(word.asString());
        return idioms;
    }

    testing_support::TempDir dir_;
};

TEST_F(NotebookTest, ListsTheIdiomsOfPassedLevelsInOrderAcrossAKill) {
    ASSERT_EQ(openNotebook("empty.json").code, 0);
    rapidjson::Document empty;
    load("empty.json", empty);
    const Value* notebook = first(empty["scene"], "NotebookLayer");
    ASSERT_NE(notebook, nullptr);
    const std::vector<std::string> emptyTexts = texts(*notebook);
    EXPECT_NE(std::find(emptyTexts.begin(), emptyTexts.end(), "0 / 3,856"), emptyTexts.end());
    EXPECT_NE(
        std::find(emptyTexts.begin(), emptyTexts.end(), "在关卡中找到的每个成语都会记在这里，快去闯关吧！"),
        emptyTexts.end());
    EXPECT_EQ(first(*notebook, "TableView"), nullptr);

    // Three levels of two idioms; the player is killed the moment the third pass is on disk.
    setenv("IDIOM_WORDS_KILL_AT", "pass-journaled:3", 1);
    const player_testing::PlayerOutcome killed = player("autoplay 3\n", "--level 100");
    unsetenv("IDIOM_WORDS_KILL_AT");
    // Killed, the shell reports 128 + SIGKILL.
    ASSERT_EQ(killed.code, 128 + 9) << killed.out << killed.err;

    // A replay finds the same idioms again, which the notebook already holds.
    ASSERT_EQ(player("autoplay\n", "--level 101").code, 0);

    ASSERT_EQ(openNotebook("notebook.json", "card.json").code, 0);
    rapidjson::Document dump;
    load("notebook.json", dump);
    notebook = first(dump["scene"], "NotebookLayer");
    ASSERT_NE(notebook, nullptr);
    const std::vector<std::string> notebookTexts = texts(*notebook);
    EXPECT_NE(std::find(notebookTexts.begin(), notebookTexts.end(), "6 / 3,856"), notebookTexts.end());
    const Value* table = first(*notebook, "TableView");
    ASSERT_NE(table, nullptr);
    const std::vector<std::string> found = rows(*table);
    ASSERT_EQ(found.size(), 6u);
    for (size_t level = 0; level < 3; ++level) {
        const std::set<std::string> expected = levelIdioms(std::to_string(100 + level));
        EXPECT_EQ((std::set<std::string>{found[2 * level], found[2 * level + 1]}), expected)
            << "level " << 100 + level;
    }

    rapidjson::Document card;
    load("card.json", card);
    const Value* opened = first(card["scene"], "IdiomCardLayer");
    ASSERT_NE(opened, nullptr) << "a tap on a row opens the idiom's card";
    const std::vector<std::string> cardTexts = texts(*opened);
    EXPECT_NE(std::find(cardTexts.begin(), cardTexts.end(), found[0]), cardTexts.end());
}

}  // namespace
