// What the saved files keep across kills, damage and updates: the pass journal, damaged settings, the
// catalogue update.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "GameDataFixture.h"
#include "data/PassJournal.h"
#include "data/SettingsKeys.h"
#include "engine/platform/AppVersion.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/PropertyList.h"
#include "engine/storage/StorageCounters.h"
#include "engine/storage/UserDefault.h"
#include "tests/support/TempDir.h"

namespace {

using engine::Variant;
using engine::VariantMap;
using engine::VariantVector;
using game::kWordsItemsFile;

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

class SavesTest : public GameDataTest {
protected:
    std::string copyPath() const { return dir.file(kWordsItemsFile); }
    std::string settingsPath() const { return dir.file("settings.plist"); }
    std::string journalPath() const { return dir.file(game::PassJournal::kFileName); }

    // Passes a level as the board does.
    void pass(const std::string& id, int points = 10) {
        VariantMap level{{"id", id}};
        data().recordPass(level, true, points);
        ASSERT_EQ(level.get("bFinished").asString(), "1") << id;
    }

    // The finished ids of the writable copy as it is on disk.
    std::vector<std::string> finishedOnDisk() const {
        std::vector<std::string> ids;
        const Variant root = engine::plist::readFile(copyPath());
        for (const Variant& mode : root.asMap().get("modes").asVector())
            for (const Variant& level : mode.asMap().get("levels").asVector())
                if (level.asMap().get("bFinished").asString() == "1")
                    ids.push_back(level.asMap().get("id").asString());
        return ids;
    }

    VariantMap settingsOnDisk() const { return engine::plist::readFile(settingsPath()).asMap(); }

    // A new run of the program on the same directory, up to its first screen's data.
    game::GameData& start() {
        game::GameData& fresh = restart();
        fresh.preLoadLocalData();
        return fresh;
    }
};

TEST_F(SavesTest, APassIsOneRecordAndAtMostTwoDiskFlushes) {
    data().preLoadLocalData();
    const engine::StorageCounters before = engine::storageCounters();
    pass("0");
    const engine::StorageCounters after = engine::storageCounters();
    EXPECT_EQ(after.writes - before.writes, 1u);
    EXPECT_LE(after.syncs - before.syncs, 2u);
    EXPECT_EQ(data().curScore, 10);
    EXPECT_EQ(data().getLeadGameTimes(), 1);
    EXPECT_TRUE(finishedOnDisk().empty()) << "the copy takes the pass at the fold";
}

TEST_F(SavesTest, JournaledPassesAreReplayedOnceAtTheNextStart) {
    data().preLoadLocalData();
    pass("0");
    pass("1", 20);
    // Killed before any fold: only the journal holds the two passes.
    EXPECT_TRUE(finishedOnDisk().empty());
    game::GameData& second = start();
    EXPECT_EQ(finishedOnDisk(), (std::vector<std::string>{"0", "1"}));
    EXPECT_EQ(second.curScore, 30);
    EXPECT_EQ(settingsOnDisk().get("totalScore").asInt(), 30);
    EXPECT_EQ(settingsOnDisk().get("highestScore").asInt(), 30);
    EXPECT_EQ(settingsOnDisk().get(game::kLeadGameTimesKey).asInt(), 2);
    EXPECT_EQ(std::filesystem::file_size(journalPath()), 0u) << "folded at start-up";
    EXPECT_EQ(start().curScore, 30);
}

TEST_F(SavesTest, AFoldKilledAfterTheSettingsDoesNotCountThePointsTwice) {
    data().preLoadLocalData();
    pass("0");
    pass("1");
    const std::string journal = readFile(journalPath());
    data().foldPasses();
    // As if the kill came between the settings write and the emptying of the journal.
    writeFile(journalPath(), journal);
    EXPECT_EQ(start().curScore, 20);
    EXPECT_EQ(finishedOnDisk(), (std::vector<std::string>{"0", "1"}));
    EXPECT_EQ(settingsOnDisk().get(game::kLeadGameTimesKey).asInt(), 2);
}

TEST_F(SavesTest, ADamagedRecordCostsOnlyItsPassAndIsKeptAside) {
    data().preLoadLocalData();
    pass("0");
    pass("1", 20);
    pass("2", 40);
    const std::string journal = readFile(journalPath());
    const size_t secondRecord = journal.find('\n') + 1;
    const size_t thirdRecord = journal.find('\n', secondRecord) + 1;
    struct Case {
        const char* name;
        std::string contents;
        int score;
        std::vector<std::string> finished;
    };
    std::string flipped = journal;
    flipped[secondRecord + 14] ^= 1;
    const Case cases[] = {
        {"a torn last record", journal.substr(0, journal.size() - 3), 30, {"0", "1"}},
        {"a torn middle record",
         journal.substr(0, thirdRecord - 5) + journal.substr(thirdRecord),
         50,
         {"0", "2"}},
        {"a flipped bit", flipped, 50, {"0", "2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Back to no passes at all, then the damaged journal.
        for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
            if (entry.path().filename().string().find(".corrupt-") != std::string::npos)
                std::filesystem::remove(entry.path());
        std::filesystem::remove(copyPath());
        std::filesystem::remove(settingsPath());
        writeFile(journalPath(), c.contents);
        log.clear();
        game::GameData& next = start();
        EXPECT_EQ(next.curScore, c.score);
        EXPECT_EQ(finishedOnDisk(), c.finished);
        EXPECT_EQ(log.countContaining("the damaged file is kept as"), 1u);
        EXPECT_EQ(log.countContaining("replayed 2 passes"), 1u);
    }
}

// Passes 1 to 3 folded (30 points), passes 4 and 5 only journaled; then one stored fold number is damaged.
// Whichever it is, the next start counts each pass once: 50 points, five levels, guide count 5. Run once with
// the settings written after the last two passes (a coin change takes their values along) and once without.
TEST_F(SavesTest, OneDamagedFoldNumberNeverCountsAPassTwice) {
    struct Case {
        const char* name;
        bool inCopy;  // the catalogue copy's number, else a settings key
        const char* key;
        Variant value;  // null: the entry is gone
    };
    const char* folded = game::kPassesFoldedKey;
    const char* check = game::kPassesFoldedCheckKey;
    const Case cases[] = {
        {"settings number gone", false, folded, Variant()},
        {"settings number out of range", false, folded, Variant(int64_t{99999999999})},
        {"settings number negative", false, folded, Variant(-1)},
        {"settings number text", false, folded, Variant("x")},
        {"settings number raised", false, folded, Variant(9)},
        {"settings number lowered", false, folded, Variant(0)},
        {"settings check gone", false, check, Variant()},
        {"settings check raised", false, check, Variant(9)},
        {"settings check lowered", false, check, Variant(1)},
        {"copy number gone", true, "passesFolded", Variant()},
        {"copy number raised", true, "passesFolded", Variant(9)},
        {"copy number lowered", true, "passesFolded", Variant(0)},
    };
    for (bool settingsRanAhead : {false, true})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (settingsRanAhead ? ", settings ahead" : ""));
            std::filesystem::remove(copyPath());
            std::filesystem::remove(settingsPath());
            std::filesystem::remove(journalPath());
            game::GameData& first = start();
            for (const char* id : {"0", "1", "2"})
                pass(id);
            first.foldPasses();
            pass("3");
            pass("4");
            if (settingsRanAhead) first.setStars(7);
            const std::string path = c.inCopy ? copyPath() : settingsPath();
            VariantMap root = engine::plist::readFile(path).asMap();
            ASSERT_TRUE(root.find(c.key)) << "the value to damage is stored";
            if (c.value.isNull())
                root.erase(c.key);
            else
                root.set(c.key, c.value);
            ASSERT_TRUE(engine::plist::writeFile(path, root));
            game::GameData& next = start();
            EXPECT_EQ(next.curScore, 50);
            EXPECT_EQ(next.getLeadGameTimes(), 5);
            EXPECT_EQ(finishedOnDisk(), (std::vector<std::string>{"0", "1", "2", "3", "4"}));
            EXPECT_EQ(start().curScore, 50) << "and once more after the fold";
        }
}

// Settings with a pass folded in, some coins, and the copy with levels 0, 1 and 2 finished.
class DamagedSettingsTest : public SavesTest {
protected:
    void SetUp() override {
        SavesTest::SetUp();
        data().preLoadLocalData();
        for (const char* id : {"0", "1", "2"})
            pass(id);
        data().foldPasses();
        data().setStars(30);
    }
};

TEST_F(DamagedSettingsTest, TheCatalogueCopyAndItsProgressSurviveAnyDamage) {
    const std::string good = readFile(settingsPath());
    std::string outOfRange = good;
    const std::string stars = "<integer>30</integer>";
    outOfRange.replace(outOfRange.find(stars), stars.size(), "<integer>99999999999999999999999</integer>");
    struct Case {
        const char* name;
        std::string contents;  // "" = a directory in the file's place
        const char* line;      // a log line says what happened
    };
    const Case cases[] = {
        {"a value out of range", outOfRange, "skipped the value of key \"stars\""},
        {"truncated", good.substr(0, good.size() / 2), "kept as "},
        {"garbage", "\x01\x02garbage<<<", "kept as "},
        {"a directory", "", "kept as "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(settingsPath());
        if (c.contents.empty())
            std::filesystem::create_directory(settingsPath());
        else
            writeFile(settingsPath(), c.contents);
        log.clear();
        game::GameData& next = start();
        EXPECT_EQ(log.countContaining(c.line), 1u);
        EXPECT_EQ(finishedOnDisk(), (std::vector<std::string>{"0", "1", "2"}));
        EXPECT_EQ(next.getNextLevelMap(0).get("id").asString(), "3");
        const bool fileLost = c.line[0] == 'k';
        EXPECT_EQ(next.curScore, fileLost ? 0 : 30) << "a damaged file costs only itself";
        EXPECT_EQ(next.stars, 0) << "the unreadable coin balance is gone, and only it";
        if (fileLost) {
            EXPECT_EQ(log.countContaining("carried over 3 finished levels"), 1u)
                << "the stamp went with the file";
        }
        // Put the good settings back for the next case.
        std::filesystem::remove_all(settingsPath());
        writeFile(settingsPath(), good);
        engine::UserDefault::getInstance()->reload();
    }
}

TEST_F(SavesTest, AnUpdateKeepsTheProgressOfTheLevelsItStillHas) {
    // The old version's copy: levels 0 to 49 finished, the second mode bought.
    engine::setAppVersionOverride("1.0");
    data().preLoadLocalData();
    for (int id = 0; id < 50; ++id)
        pass(std::to_string(id));
    VariantVector modes = data().getModeList();
    modes[1].asMap().set("bBuy", "1");
    data().setModeList(modes);
    data().foldPasses();

    // The new version's catalogue no longer has levels 10 to 14.
    testing_support::TempDir resources;
    VariantMap catalogue = engine::FileUtils::getInstance().getValueMapFromFile(kWordsItemsFile);
    VariantVector& levels = catalogue["item"].asVector()[0].asMap()["levels"].asVector();
    std::erase_if(levels, [](const Variant& level) {
        const int id = std::stoi(level.asMap().get("id").asString());
        return id >= 10 && id < 15;
    });
    ASSERT_TRUE(engine::plist::writeFile(resources.file(kWordsItemsFile), catalogue));
    std::vector<std::string> paths{resources.str()};
    for (const std::string& path : engine::FileUtils::getInstance().getSearchPaths())
        paths.push_back(path);
    engine::FileUtils::getInstance().setSearchPaths(paths);

    engine::setAppVersionOverride("2.0");
    log.clear();
    game::GameData& updated = start();
    EXPECT_EQ(finishedOnDisk().size(), 45u);
    EXPECT_EQ(updated.getNextLevelMap(0).get("id").asString(), "50");
    EXPECT_EQ(updated.getModeMap(1).get("bBuy").asString(), "1");
    EXPECT_EQ(updated.getModeMap(0).get("bBuy").asString(), "0");
    EXPECT_EQ(engine::UserDefault::getInstance()->getStringForKey(kWordsItemsFile), "2.0");
    EXPECT_EQ(log.countContaining("carried over 45 finished levels and 1 bought modes"), 1u);
    EXPECT_TRUE(
        log.contains("warning! catalogue: dropped the progress of 5 finished levels that the new "
                     "catalogue no longer has: 10, 11, 12, 13, 14"));
    engine::setAppVersionOverride("");
}

}  // namespace
