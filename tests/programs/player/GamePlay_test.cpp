// Plays levels through the built player executable: boards are read off the driver's dump, idioms traced by
// touches, and results read off the next dump and the writable copy of the catalogue.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/Variant.h"
#include "engine/storage/FileUtils.h"
#include "tests/programs/player/PlayerProcess.h"
#include "tests/programs/player/SceneDumps.h"
#include "tests/support/Sanitizers.h"
#include "tests/support/TempDir.h"
#include "tests/support/TextFiles.h"

namespace {

using player_testing::first;
using player_testing::parseDump;
using player_testing::visit;
using rapidjson::Value;

using Outcome = player_testing::PlayerOutcome;
using testing_support::readFile;

struct Cell {
    std::string text;
    float x, y;
};

// The UTF-8 characters of a text.
std::vector<std::string> characters(const std::string& text) {
    std::vector<std::string> out;
    for (size_t i = 0; i < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        out.push_back(text.substr(i, length));
        i += length;
    }
    return out;
}

// Finds traces that use up every cell: each a path of neighbouring free cells spelling one of the words.
class BoardSolver {
public:
    BoardSolver(std::vector<Cell> cells, std::vector<std::string> words)
        : cells_(std::move(cells)), words_(std::move(words)), used_(cells_.size(), false) {
        pitch_ = 1e9f;
        for (size_t a = 0; a < cells_.size(); ++a)
            for (size_t b = a + 1; b < cells_.size(); ++b)
                pitch_ = std::min(pitch_, std::max(std::fabs(cells_[a].x - cells_[b].x),
                                                   std::fabs(cells_[a].y - cells_[b].y)));
    }

    bool solve(std::vector<std::vector<size_t>>& traces) {
        if (std::find(used_.begin(), used_.end(), false) == used_.end()) return true;
        for (size_t w = 0; w < words_.size(); ++w) {
            if (words_[w].empty()) continue;
            const std::string word = words_[w];
            const std::vector<std::string> chars = characters(word);
            std::vector<size_t> path;
            bool solved = false;
            words_[w].clear();
            forEachPath(chars, path, [&] {
                traces.push_back(path);
                if (solve(traces)) return solved = true;
                traces.pop_back();
                return false;
            });
            words_[w] = word;
            if (solved) return true;
        }
        return false;
    }

    const Cell& cell(size_t i) const { return cells_[i]; }

private:
    bool neighbours(size_t a, size_t b) const {
        const float dx = std::fabs(cells_[a].x - cells_[b].x), dy = std::fabs(cells_[a].y - cells_[b].y);
        return a != b && dx < pitch_ * 1.2f && dy < pitch_ * 1.2f;
    }

    // Calls found for every path of free cells spelling chars, marking its cells used meanwhile; stops when
    // found answers true.
    bool forEachPath(const std::vector<std::string>& chars, std::vector<size_t>& path,
                     const std::function<bool()>& found) {
        if (path.size() == chars.size()) return found();
        for (size_t i = 0; i < cells_.size(); ++i) {
            if (used_[i] || cells_[i].text != chars[path.size()]) continue;
            if (!path.empty() && !neighbours(path.back(), i)) continue;
            used_[i] = true;
            path.push_back(i);
            const bool stop = forEachPath(chars, path, found);
            path.pop_back();
            used_[i] = false;
            if (stop) return true;
        }
        return false;
    }

    std::vector<Cell> cells_;
    std::vector<std::string> words_;
    std::vector<bool> used_;
    float pitch_;
};

class GamePlayTest : public ::testing::Test {
protected:
    std::string path(const std::string& name) const { return dir_.file(name); }

    Outcome player(const std::string& args, const std::string& script) {
        return player_testing::runPlayer(dir_, "--headless --lang en --data-dir " + path("data") + " " + args,
                                         script);
    }

    static std::string type(const Value& n) { return n["type"].GetString(); }
    static std::string picture(const Value& n) {
        return n.HasMember("picture") ? n["picture"].GetString() : "";
    }
    static std::string childLabel(const Value& n) {
        for (const Value& child : n["children"].GetArray())
            if (type(child) == "Label") return child["text"].GetString();
        return "";
    }
    static std::string childPicture(const Value& n) {
        for (const Value& child : n["children"].GetArray())
            if (type(child) == "Sprite") return picture(child);
        return "";
    }

    // The free cells of the board in a dump: visible tiles at full scale that are no answer slot.
    static std::vector<Cell> freeCells(const Value& scene) {
        std::vector<Cell> cells;
        const Value* board = first(scene, [](const Value& n) { return type(n) == "StarMatrix"; });
        if (!board) return cells;
        for (const Value& tile : (*board)["children"].GetArray()) {
            if (type(tile) != "Star" || !tile["visible"].GetBool() || tile["scale"][0].GetFloat() < 0.99f)
                continue;
            if (childPicture(tile) == "game_circle_b.png") continue;
            cells.push_back(
                {childLabel(tile), tile["position"][0].GetFloat(), tile["position"][1].GetFloat()});
        }
        return cells;
    }

    // The level's idioms from the shipped catalogue.
    static std::vector<std::string> levelWords(const std::string& id) {
        const engine::VariantMap root = engine::FileUtils::getInstance().getValueMapFromFile(
            std::string(TEST_SOURCE_DIR) + "/resources/words/WordsItems.plist");
        for (const engine::Variant& mode : root.get("item").asVector())
            for (const engine::Variant& level : mode.asMap().get("levels").asVector())
                if (level.asMap().get("id").asString() == id) {
                    std::vector<std::string> words;
                    std::stringstream list(level.asMap().get("words").asString());
                    for (std::string word; std::getline(list, word, ',');)
                        words.push_back(word);
                    return words;
                }
        return {};
    }

    // "bFinished" of a level in the writable copy.
    std::string savedFinished(const std::string& id) const {
        const engine::VariantMap root =
            engine::FileUtils::getInstance().getValueMapFromFile(path("data/WordsItems.plist"));
        for (const engine::Variant& mode : root.get("modes").asVector())
            for (const engine::Variant& level : mode.asMap().get("levels").asVector())
                if (level.asMap().get("id").asString() == id)
                    return level.asMap().get("bFinished").asString();
        return "";
    }

    testing_support::TempDir dir_;
};

// For each mode, its last level: the board read off a dump, every idiom traced by touches, the passed screen
// with the stars of the time left, the score grown by the mode's points, the level finished in the writable
// copy, and "next" opening the next id, which lies in the next mode (after the last level: the same one).
TEST_F(GamePlayTest, EachModesLastLevelIsPlayedByTouchesReadOffTheDump) {
    const struct {
        const char* id;
        int limit;
        int points;
        double wait;  // before the first trace, to leave less time
        const char* next;
        int nextMode;
    } levels[] = {{"99", 6, 10, 0, "100", 8},     {"249", 12, 20, 0, "250", 9},
                  {"399", 18, 30, 0, "400", 10},  {"599", 24, 40, 10, "600", 11},
                  {"799", 30, 50, 22, "800", 12}, {"1000", 36, 60, 0, "1000", 12}};
    int score = 0;
    for (const auto& level : levels) {
        SCOPED_TRACE(level.id);
        const std::string args = std::string("--seed 11 --level ") + level.id;
        Outcome look = player(args, "wait 0.1\ndump " + path("board.json") + "\n");
        ASSERT_EQ(look.code, 0) << look.err.substr(0, 500);
        rapidjson::Document board;
        parseDump(path("board.json"), board);
        const Value* game = first(board["scene"], [](const Value& n) { return type(n) == "GameLayer"; });
        ASSERT_NE(game, nullptr);
        EXPECT_EQ(std::string((*game)["levelId"].GetString()), level.id);

        BoardSolver solver(freeCells(board["scene"]), levelWords(level.id));
        std::vector<std::vector<size_t>> traces;
        ASSERT_TRUE(solver.solve(traces));
        std::ostringstream script;
        script << "wait 0.1\n";
        if (level.wait > 0) script << "wait " << level.wait << "\n";
        for (const std::vector<size_t>& trace : traces) {
            script << "drag 0.15";
            for (size_t i : trace)
                script << " " << solver.cell(i).x << " " << solver.cell(i).y;
            script << "\nwait 0.05\n";
        }
        // The hand-over second, the scale-in, and the stars half a second apart.
        script << "wait 3.5\ndump " << path("passed.json") << "\n";
        // The next button: second of two 200-wide buttons 20 apart, centred 100 above the panel's bottom.
        script << "tap 430 348\nwait 0.2\ndump " << path("next.json") << "\n";
        Outcome play = player(args, script.str());
        ASSERT_EQ(play.code, 0) << play.err.substr(0, 500);

        rapidjson::Document passed;
        parseDump(path("passed.json"), passed);
        const Value* screen =
            first(passed["scene"], [](const Value& n) { return type(n) == "GameFinishedLayer"; });
        ASSERT_NE(screen, nullptr) << "no level-passed screen";
        int left = -1, stars = 0;
        std::string total;
        const Value* next = nullptr;
        visit(passed["scene"], [&](const Value& n) {
            if (type(n) == "Label") {
                std::smatch m;
                const std::string text = n["text"].GetString();
                if (std::regex_match(text, m, std::regex("(\\d+)s"))) left = std::stoi(m[1]);
                if (text.rfind("Your IQ: ", 0) == 0) total = text;
            }
            if (type(n) == "Sprite" && picture(n) == "gf_star.png" && n["visible"].GetBool()) ++stars;
            if (!next && picture(n) == "gf_next_btn.png") next = &n;
        });
        const float fraction = static_cast<float>(left) / static_cast<float>(level.limit);
        const int expectedStars = fraction < 1.0f / 3 ? 1 : fraction < 2.0f / 3 ? 2 : 3;
        EXPECT_EQ(stars, expectedStars) << left << " of " << level.limit << " s left";
        score += level.points;
        EXPECT_EQ(total, "Your IQ: " + std::to_string(score));
        EXPECT_EQ(savedFinished(level.id), "1");
        ASSERT_NE(next, nullptr);
        EXPECT_FLOAT_EQ((*next)["position"][0].GetFloat(), 430);
        EXPECT_FLOAT_EQ((*next)["position"][1].GetFloat(), 348);

        rapidjson::Document opened;
        parseDump(path("next.json"), opened);
        const Value* nextGame = first(opened["scene"], [](const Value& n) { return type(n) == "GameLayer"; });
        ASSERT_NE(nextGame, nullptr);
        EXPECT_EQ(std::string((*nextGame)["levelId"].GetString()), level.next);
        EXPECT_EQ((*nextGame)["gameMode"].GetInt(), level.nextMode);
        EXPECT_FALSE(freeCells(opened["scene"]).empty());
    }
}

// 200 levels in a row from level 0, across the first boundary between modes, without one error line, and
// without growing: resident memory at level 200 within 1 MB of that at level 20.
TEST_F(GamePlayTest, AutoplayPassesTwoHundredLevelsWithFlatMemory) {
    // From a fresh data directory: the first start, which builds the catalogue's copy, logs no error either.
    Outcome run = player("--seed 2 --level 0", "autoplay 200\n");
    ASSERT_EQ(run.code, 0) << run.err.substr(run.err.size() > 2000 ? run.err.size() - 2000 : 0);
    std::vector<long> resident;
    std::vector<std::string> ids;
    const std::regex line(
        "autoplay: level (\\d+) passed \\((\\d+) of 200\\), ([123]) stars, resident (\\d+) KB");
    std::istringstream out(run.out);
    for (std::string text; std::getline(out, text);) {
        std::smatch m;
        if (!std::regex_match(text, m, line)) continue;
        ids.push_back(m[1]);
        resident.push_back(std::stol(m[4]));
    }
    ASSERT_EQ(ids.size(), 200u);
    for (size_t i = 0; i < ids.size(); ++i)
        EXPECT_EQ(ids[i], std::to_string(i));
    // A sanitizer's shadow memory and held-back blocks are no measure of what the game keeps.
    if (!testing_support::memoryIsInstrumented()) {
        EXPECT_LE(resident[199] - resident[19], 1024) << resident[19] << " KB at level 20";
    }
    std::istringstream err(run.err);
    for (std::string text; std::getline(err, text);) {
        // The main menu's version check finds no service here; the HTTP client's report of that is no error
        // of the game.
        if (text.rfind("error buffer: ", 0) == 0) continue;
        EXPECT_EQ(text.find("error"), std::string::npos) << text;
    }
    for (const char* id : {"0", "99", "100", "199"})
        EXPECT_EQ(savedFinished(id), "1") << id;
    EXPECT_EQ(savedFinished("200"), "0");
}

// With the stand-in's screens shown, the adverts that come after one pass in three are tapped away.
TEST_F(GamePlayTest, AutoplayTapsAdvertsAway) {
    Outcome run = player("--overlays --verbose --seed 1 --level 0", "autoplay 12\n");
    ASSERT_EQ(run.code, 0) << run.err.substr(run.err.size() > 2000 ? run.err.size() - 2000 : 0);
    EXPECT_NE(run.out.find("autoplay: level 11 passed (12 of 12)"), std::string::npos);
    EXPECT_NE(run.err.find("stand-in: interstitial advert"), std::string::npos);
}

TEST_F(GamePlayTest, LevelFlagNamesALevelOfTheCatalogue) {
    Outcome run = player("--level 5000", "wait 0.1\n");
    EXPECT_EQ(run.code, 2);
    EXPECT_NE(run.err.find("player: --level: the catalogue has no level \"5000\"; its levels are 0 to 1000"),
              std::string::npos);
    run = player("--level=", "wait 0.1\n");
    EXPECT_EQ(run.code, 2);
}

// A catalogue copy whose level has empty words ("" lays one idiom of no cells, ",,," four) stops autoplay
// with the script's line and a message, not a crash.
TEST_F(GamePlayTest, AutoplayRefusesAnIdiomOfNoCells) {
    ASSERT_EQ(player("--level 0", "autoplay\n").code, 0);  // the writable copy of the catalogue
    const std::string copy = readFile(path("data/WordsItems.plist"));
    for (const char* words : {"", ",,,"}) {
        SCOPED_TRACE(std::string("words '") + words + "'");
        const std::regex level(R"((<key>id</key>\s*<string>1</string>\s*<key>words</key>\s*<string>)[^<]*)");
        std::ofstream(path("data/WordsItems.plist"))
            << std::regex_replace(copy, level, std::string("$1") + words);
        const Outcome run = player("--level 1", "wait 0.1\nautoplay\n");
        EXPECT_EQ(run.code, 2);
        EXPECT_NE(run.err.find(path("s.txt") + ":2: autoplay: the board holds an idiom of no cells"),
                  std::string::npos)
            << run.err;
    }
}

// A dialog over the board takes autoplay's touches; the failure names it.
TEST_F(GamePlayTest, AutoplayNamesTheDialogThatCoversTheBoard) {
    const struct {
        const char* button;  // the game screen's coin and mode buttons
        const char* dialog;
    } cases[] = {{"540 1076", "BuybgLayer"}, {"592 1001", "PauseBgLayer"}};
    for (const auto& c : cases) {
        const Outcome run =
            player("--level 0", std::string("wait 1.2\ntap ") + c.button + "\nwait 0.5\nautoplay\n");
        EXPECT_EQ(run.code, 2);
        EXPECT_NE(run.err.find(std::string(":4: autoplay: the board is covered by ") + c.dialog),
                  std::string::npos)
            << run.err;
    }
}

// On screens shorter than 9:16 the passed screen's panel is shown scaled down to fit; autoplay still sees it.
TEST_F(GamePlayTest, AutoplayPassesLevelsOnEveryScreenRatio) {
    for (const char* size : {"480x720", "405x720", "360x780"}) {
        SCOPED_TRACE(size);
        const Outcome run = player(std::string("--level 450 --size ") + size, "autoplay 2\n");
        EXPECT_EQ(run.code, 0) << run.err;
        EXPECT_NE(run.out.find("autoplay: level 451 passed (2 of 2)"), std::string::npos) << run.out;
    }
}

TEST_F(GamePlayTest, AutoplayFailsWithoutAGameScreen) {
    Outcome run = player("", "autoplay\n");
    EXPECT_EQ(run.code, 2);
    EXPECT_NE(run.err.find("no game screen with a board is running"), std::string::npos);
    EXPECT_EQ(player("", "autoplay 0\n").code, 2);
}

}  // namespace

// A new player on the first level watches the guide's pointer glide under the idiom for a whole round (it
// starts a second in and takes 3.5 s), then traces the idiom at the pointer's pace of a second a cell: the
// 6-second clock starts at the first touch of a cell, so the level is passed with time to spare.
TEST_F(GamePlayTest, ANewPlayerPassesTheFirstLevelAfterWatchingTheGuide) {
    const std::string args = "--seed 5 --level 0";
    Outcome look = player(args, "wait 4.6\ndump " + path("guide.json") + "\n");
    ASSERT_EQ(look.code, 0) << look.err.substr(0, 500);
    rapidjson::Document guide;
    parseDump(path("guide.json"), guide);
    const Value* pointer = first(guide["scene"], [](const Value& n) {
        return picture(n) == "play_lead@2x.png" && n["visible"].GetBool();
    });
    EXPECT_NE(pointer, nullptr) << "the guide shows";
    const Value* seconds = first(guide["scene"], [](const Value& n) {
        return type(n) == "Label" && std::string(n["text"].GetString()) == "6s";
    });
    EXPECT_NE(seconds, nullptr) << "no time has passed while the guide was watched";
    const Value* game = first(guide["scene"], [](const Value& n) { return type(n) == "GameLayer"; });
    ASSERT_NE(game, nullptr);
    ASSERT_EQ((*game)["idioms"].Size(), 1u);

    std::ostringstream script;
    script << "wait 4.6\ndrag 3";
    for (const Value& cell : (*game)["idioms"][0].GetArray())
        script << " " << cell[0].GetDouble() << " " << cell[1].GetDouble();
    script << "\nwait 3.5\ndump " << path("passed.json") << "\n";
    Outcome play = player(args, script.str());
    ASSERT_EQ(play.code, 0) << play.err.substr(0, 500);
    rapidjson::Document passed;
    parseDump(path("passed.json"), passed);
    EXPECT_NE(first(passed["scene"], [](const Value& n) { return type(n) == "GameFinishedLayer"; }), nullptr);
    EXPECT_EQ(first(passed["scene"], [](const Value& n) { return type(n) == "GameOverWordsLayer"; }),
              nullptr);
    EXPECT_EQ(savedFinished("0"), "1");
}

// Normal play is not news: three levels from a fresh start leave nothing on the terminal (standard error
// shows warnings and errors only, without --verbose) besides autoplay's own report.
TEST_F(GamePlayTest, AThreeLevelSessionKeepsTheTerminalQuiet) {
    Outcome run = player("--seed 4 --level 0", "autoplay 3\n");
    ASSERT_EQ(run.code, 0);
    EXPECT_EQ(run.err, "");
    std::istringstream out(run.out);
    for (std::string line; std::getline(out, line);)
        EXPECT_EQ(line.rfind("autoplay: level ", 0), 0u) << line;
}
