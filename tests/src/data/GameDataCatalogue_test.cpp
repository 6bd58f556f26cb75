/*
 * Checks the level catalogue that GameData loads from a writable copy of a resource property list:
 * when that copy is created, kept, or rebuilt with the player's progress, and what the level and
 * mode lookups answer. preLoadLocalData() fills the list that the lookups search, and restart()
 * followed by another load stands for the next run, so progress has to come back from disk.
 * Captured log lines show which path a load or lookup took. Level ids are numbers held as text,
 * running from 0 to 1000 across six modes.
 */
#include <filesystem>

#include "GameDataFixture.h"
#include "engine/platform/AppVersion.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/PropertyList.h"
#include "engine/storage/UserDefault.h"
#include "tests/support/TextFiles.h"

namespace {

using engine::Variant;
using engine::VariantMap;
using engine::VariantVector;
using game::GameData;
using game::kWordsItemsFile;
using testing_support::readFile;
using testing_support::writeFile;

// Lies in the source tree, apart from the test's own directory, so it serves as the unchanged
// original to compare the copy with.
const std::string kResourceCatalogue = std::string(TEST_SOURCE_DIR) + "/resources/words/WordsItems.plist";

class CatalogueTest : public GameDataTest {
protected:
    std::string copyPath() const { return dir.file(kWordsItemsFile); }

    // True when Python's plistlib reads the writable copy as the resource catalogue with exactly these levels
    // finished.
    bool copyMatchesResource(const std::vector<std::string>& finishedIds) const {
        // A separate parser reads the file, so an error that the program's own reader and writer
        // share would still show up. The ids follow the two paths as further arguments.
        std::string command = "python3 " + std::string(TEST_SOURCE_DIR) +
                              "/tests/src/data/copy_matches.py '" + copyPath() + "' '" + kResourceCatalogue +
                              "'";
        for (const std::string& id : finishedIds)
            command += " " + id;
        // Zero means that the script ran and succeeded. If python3 cannot be started the status is
        // not zero either, so that also counts as a mismatch.
        return std::system(command.c_str()) == 0;
    }

    // Passes a level as the board does: flag in memory, then the whole list to the writable copy.
    void pass(const std::string& id) {
        // The id alone is enough, because the record is looked up by it. The flag is set in
        // GameData's own list, which is then saved whole.
        VariantMap level{{"id", id}};
        // A failed ASSERT returns from this helper only: nothing is saved, but the calling test
        // carries on.
        ASSERT_TRUE(data().updatebFinished(level, "bFinished", true)) << id;
        data().saveItems(kWordsItemsFile, data().getModeList());
    }

    std::string finishedFlag(const std::string& id) {
        // Fetches the record as the predecessor of the following id, so "5" is found by asking for
        // the level before "6". This relies on ids being consecutive, and std::stoi throws for an
        // id that is not a number.
        const VariantMap level = data().getPreLevelMap(std::to_string(std::stoi(id) + 1));
        return level.get("bFinished").asString();
    }

    size_t levelCount() {
        size_t count = 0;
        for (const Variant& mode : data().getModeList())
            count += mode.asMap().get("levels").asVector().size();
        return count;
    }
};

TEST_F(CatalogueTest, FirstStartCopiesTheResourceCatalogueAndStampsTheVersion) {
    data().preLoadLocalData();
    EXPECT_TRUE(log.contains("file path:" + copyPath() + " is not exist!"));
    EXPECT_TRUE(log.contains("full path:" + copyPath()));
    EXPECT_TRUE(log.contains("get null valueMap!"));
    EXPECT_TRUE(log.contains("key:modes"));
    EXPECT_TRUE(log.contains("value:vector(6)")) << "containers are described, not printed";
    // The version stamp is kept in the user settings under the catalogue's file name, apart from
    // the copy itself.
    EXPECT_EQ(engine::UserDefault::getInstance()->getStringForKey(kWordsItemsFile), engine::appVersion());
    EXPECT_EQ(data().getModeList().size(), 6u);
    // Ids 0 to 1000 inclusive make 1001 levels.
    EXPECT_EQ(levelCount(), 1001u);
    EXPECT_FALSE(data().getBuyList().empty());
    // An empty list of ids means that no level may be marked finished in the new copy.
    EXPECT_TRUE(copyMatchesResource({}));
    // No file with .tmp in its name may remain in the directory once the copy has been written.
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
}

TEST_F(CatalogueTest, APassedLevelIsInTheWritableCopyAndSurvivesARestart) {
    data().preLoadLocalData();
    pass("5");
    pass("100");  // first level of the second mode
    EXPECT_TRUE(copyMatchesResource({"5", "100"}));

    // The first start logs "get null valueMap!" itself, so the log is emptied to make the check
    // below concern the second run alone.
    log.clear();
    restart().preLoadLocalData();
    EXPECT_FALSE(log.contains("get null valueMap!")) << "the copy is current and read as it is";
    EXPECT_EQ(finishedFlag("5"), "1");
    EXPECT_EQ(finishedFlag("100"), "1");
    EXPECT_EQ(finishedFlag("6"), "0");
    // Levels 5 and 100 are finished but 0 is not, so the first unfinished level is still 0.
    EXPECT_EQ(data().getNextLevelMap(0).get("id").asString(), "0");
}

TEST_F(CatalogueTest, VersionStampsCompareAsText) {
    struct Case {
        const char* stamp;  // written by the build that made the copy; "" = no stamp
        const char* running;
        // Whether the second start keeps the copy along with its stamp, or rebuilds it and stamps
        // it with the running version.
        bool kept;
    };
    // A copy is kept when its stamp is equal to or greater than the running version as text. For
    // "1.10" against "1.9" the third characters decide: '1' is less than '9', so the copy counts
    // as outdated. A missing stamp also leads to a rebuild.
    const Case cases[] = {
        {"1.2.3", "1.2.3", true}, {"1.2.2", "1.2.3", false},
        {"2.0", "1.2.3", true},   {"1.9", "1.10", true},  // "1.9" > "1.10" as text
        {"1.10", "1.9", false},   {"", "1.2.3", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stamp) + " -> " + c.running);
        // Without a copy the next start has to create one, and stamps it with the version set on
        // the following line.
        std::filesystem::remove(copyPath());
        // The row without a stamp still needs a version to run under, so its copy is made as 0.1
        // and the stamp is deleted once the level has been passed.
        engine::setAppVersionOverride(c.stamp[0] ? c.stamp : "0.1");
        restart().preLoadLocalData();
        pass("3");
        if (!c.stamp[0]) engine::UserDefault::getInstance()->deleteValueForKey(kWordsItemsFile);

        engine::setAppVersionOverride(c.running);
        log.clear();
        restart().preLoadLocalData();
        EXPECT_EQ(finishedFlag("3"), "1") << "progress survives a rebuild";
        EXPECT_EQ(engine::UserDefault::getInstance()->getStringForKey(kWordsItemsFile),
                  c.kept ? c.stamp : c.running);
        // The level passed above is the one that is carried over. The line must appear exactly
        // when the copy was rebuilt, hence the comparison with !c.kept.
        EXPECT_EQ(log.countContaining("carried over 1 finished levels and 0 bought modes") > 0, !c.kept)
            << "an outdated copy is rebuilt from the resource file";
        EXPECT_EQ(levelCount(), 1001u);
    }
}

// Each write of the copy keeps the one before it: a copy that cannot be read at all is rebuilt from the
// resource file with the progress of that previous generation.
TEST_F(CatalogueTest, ADamagedCopyIsRebuiltFromTheResourceFileWithThePreviousGenerationsProgress) {
    data().preLoadLocalData();
    pass("7");
    // The valid contents are kept so that the first row can cut them in half.
    const std::string good = readFile(copyPath());
    struct Case {
        const char* name;
        std::string contents;
        std::vector<std::string> lines;  // besides "full path:<copy>"
    };
    // The rows cover files that give no map at all, logged as a null map, and files that do parse
    // but whose "modes" is missing or not an array, where the entries found are logged. The
    // outcome must be the same for each.
    const Case cases[] = {
        {"truncated", good.substr(0, good.size() / 2), {"get null valueMap!"}},
        {"not a property list", "\x89PNG garbage \x01\x02 <<<", {"get null valueMap!"}},
        {"empty file", "", {"get null valueMap!"}},
        {"modes missing",
         engine::plist::serialize(VariantMap{{"item", VariantVector{Variant(VariantMap{})}}}),
         {"key:item", "value:vector(1)"}},
        {"modes not an array",
         engine::plist::serialize(VariantMap{{"modes", "1"}}),
         {"key:modes", "value:1"}},
        {"root is an array",
         engine::plist::serialize(VariantVector{Variant("modes")}),
         {"get null valueMap!"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(copyPath(), c.contents);
        log.clear();
        restart().preLoadLocalData();
        EXPECT_TRUE(log.contains("full path:" + copyPath()));
        for (const std::string& line : c.lines)
            EXPECT_TRUE(log.contains(line)) << line;
        EXPECT_EQ(levelCount(), 1001u);
        EXPECT_EQ(finishedFlag("7"), "1") << "the previous generation held it";
        EXPECT_EQ(log.countContaining("cannot be read as a whole"), 1u);
        // Copies set aside by earlier rows stay in the same directory, so the name alone is not
        // enough. Comparing the bytes singles out the file belonging to this row, since no two
        // rows have the same contents.
        size_t kept = 0;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
            if (entry.path().filename().string().starts_with(std::string(kWordsItemsFile) + ".corrupt-") &&
                readFile(entry.path().string()) == c.contents)
                ++kept;
        EXPECT_EQ(kept, 1u) << "the damaged copy is kept for inspection";
        EXPECT_TRUE(copyMatchesResource({"7"}));
        // and the game goes on
        pass("7");
        EXPECT_EQ(data().getNextLevelMapById("7").get("id").asString(), "8");
        EXPECT_TRUE(copyMatchesResource({"7"}));
    }
}

TEST_F(CatalogueTest, LookupsOverEveryLevelOfTheRealCatalogue) {
    data().preLoadLocalData();
    const VariantVector& modes = data().getModeList();
    // Never reset between modes, so it is both the expected id and the level's position in the
    // whole catalogue.
    int expectedId = 0;
    for (size_t m = 0; m < modes.size(); ++m) {
        for (const Variant& level : modes[m].asMap().get("levels").asVector()) {
            const std::string id = std::to_string(expectedId);
            ASSERT_EQ(level.asMap().get("id").asString(), id) << "ids run from 0 in catalogue order";
            // Modes are numbered from 7 in catalogue order: index 0 is mode 7 and index 5 is mode
            // 12.
            EXPECT_EQ(data().getModeMapByLevelId(id), static_cast<game::GameMode>(m + 7)) << id;
            // Level 0 has no predecessor and level 1000 no successor, so both ends are left out
            // here and checked after the loop.
            if (expectedId > 0) {
                EXPECT_EQ(data().getNextLevelMapById(std::to_string(expectedId - 1)), level.asMap());
            }
            if (expectedId < 1000) {
                EXPECT_EQ(data().getPreLevelMap(std::to_string(expectedId + 1)), level.asMap());
            }
            ++expectedId;
        }
    }
    EXPECT_EQ(expectedId, 1001);
    log.clear();
    EXPECT_TRUE(data().getNextLevelMapById("1000").empty());
    // "-1" stands for the place before the first level, so its successor is level 0.
    EXPECT_EQ(data().getNextLevelMapById("-1").get("id").asString(), "0");
    EXPECT_TRUE(data().getPreLevelMap("0").empty());
    EXPECT_EQ(data().getModeMapByLevelId("1000"), game::GameModeUltimatePK);
    // "05" would be 5 as a number but equals no id as text. It gives no mode, and also no log
    // line, as the comparison below shows.
    EXPECT_EQ(data().getModeMapByLevelId("05"), game::GameModeNone) << "ids compare as text";
    EXPECT_EQ(log.lines(), std::vector<std::string>{"前面没有valueMap 了!"}) << "no record was skipped";
}

TEST_F(CatalogueTest, LookupEdgeCasesLogTheirLines) {
    data().preLoadLocalData();
    struct Case {
        const char* name;
        // Wrapped in a function so that the lookup runs inside the loop, after the log was
        // cleared, and not while the table is being built.
        std::function<bool()> emptyAnswer;
        const char* line;
    };
    // An empty id gives the same warning in all three lookups. "abc" is answered like "0" by the
    // predecessor lookup. The mode lookup rejects -1, although the successor lookup accepts it.
    const Case cases[] = {
        {"next of empty", [&] { return data().getNextLevelMapById("").empty(); }, "waring! curMap is null!"},
        {"next of -2", [&] { return data().getNextLevelMapById("-2").empty(); }, "前面没有valueMap 了!"},
        {"previous of empty", [&] { return data().getPreLevelMap("").empty(); }, "waring! curMap is null!"},
        {"previous of 0", [&] { return data().getPreLevelMap("0").empty(); }, "前面没有valueMap 了!"},
        {"previous of text", [&] { return data().getPreLevelMap("abc").empty(); }, "前面没有valueMap 了!"},
        {"mode of empty", [&] { return data().getModeMapByLevelId("") == game::GameModeNone; },
         "waring! curMap is null!"},
        {"mode of 1001", [&] { return data().getModeMapByLevelId("1001") == game::GameModeNone; },
         "error! curIndex:1001 is wrong!"},
        {"mode of -1", [&] { return data().getModeMapByLevelId("-1") == game::GameModeNone; },
         "error! curIndex:-1 is wrong!"},
    };
    for (const Case& c : cases) {
        log.clear();
        EXPECT_TRUE(c.emptyAnswer()) << c.name;
        EXPECT_EQ(log.lines(), std::vector<std::string>{c.line}) << c.name;
    }
}

TEST_F(CatalogueTest, ModeRecordsAndProgressFlags) {
    data().preLoadLocalData();
    VariantMap mode = data().getModeMapByGameMode(game::GameModeArcade);
    EXPECT_EQ(mode.get("sqaure_btn").asString(), "mode_8.png");
    // Mode 8 is the second record, index 1, and both ways of fetching it must give the same
    // contents.
    EXPECT_EQ(mode, data().getModeMap(1));
    EXPECT_FALSE(data().bBuyed(mode));
    EXPECT_TRUE(log.contains("bBuy:0"));
    EXPECT_FALSE(data().gameModeFinished(mode));

    log.clear();
    EXPECT_TRUE(data().getModeMapByGameMode(game::GameModeNone).empty());
    // One lookup with an invalid mode logs three lines, and their order is part of the check.
    EXPECT_EQ(log.lines(),
              (std::vector<std::string>{"error! game mode is wrong!", "error! index is not exist!",
                                        "error! map is not null!"}));
    // Six modes have the indexes 0 to 5, so 6 is the first one past the end.
    EXPECT_TRUE(data().getModeMap(6).empty());
    EXPECT_TRUE(data().getNextLevelMapAtIndex(6, 0).empty());
    // The second mode starts at id 100, so index 2 within it is level 102.
    EXPECT_EQ(data().getNextLevelMapAtIndex(1, 2).get("id").asString(), "102");

    // Finishing every level of the first mode.
    for (int id = 0; id < 100; ++id) {
        // The first mode holds ids 0 to 99. The flags are set in memory only, which is all that
        // the checks below read.
        VariantMap level{{"id", std::to_string(id)}};
        data().updatebFinished(level, "bFinished", true);
    }
    VariantMap novice = data().getModeMap(0);
    EXPECT_TRUE(data().gameModeFinished(novice));
    // With the first mode complete the search runs on into the second, which starts at 100.
    // Starting at mode index 2 it finds 250, as the second mode holds ids 100 to 249.
    EXPECT_EQ(data().getNextLevelMap(0).get("id").asString(), "100");
    EXPECT_EQ(data().getNextLevelMap(2).get("id").asString(), "250");

    VariantMap level = data().getNextLevelMapAtIndex(0, 0);
    EXPECT_TRUE(data().bExcute(level, "bFinished"));
    // Asking for a missing key answers false but also changes the map passed in, by adding the key
    // with an empty value.
    EXPECT_FALSE(data().bExcute(level, "bSeen"));
    EXPECT_TRUE(level.contains("bSeen")) << "a missing key is added";
    EXPECT_TRUE(level.get("bSeen").asString().empty());

    data().setDefaultDirectory("mode_9/");
    EXPECT_EQ(data().getDefaultDirectory(), "mode_9/");
}

TEST_F(CatalogueTest, UpdatingAnUnknownIdChangesNothing) {
    data().preLoadLocalData();
    // Declared as a value, not a reference, so the list is copied; a reference would compare the
    // list with itself below.
    const VariantVector before = data().getModeList();
    VariantMap stranger{{"id", "5000"}, {"bFinished", "0"}};
    EXPECT_FALSE(data().updatebFinished(stranger, "bFinished", true));
    EXPECT_TRUE(log.contains("error! buyId:5000 not found in vecBuyList!"));
    EXPECT_EQ(stranger.get("bFinished").asString(), "0");
    EXPECT_EQ(data().getModeList(), before);

    // The caller's flag starts as "1", so finding "0" afterwards shows that a successful update
    // also writes to the map passed in. The failed one above left that map alone.
    VariantMap known{{"id", "12"}, {"bFinished", "1"}};
    EXPECT_TRUE(data().updatebFinished(known, "bFinished", false));
    EXPECT_EQ(known.get("bFinished").asString(), "0");
}

TEST_F(CatalogueTest, ModePurchaseGoesToTheSquareItemsFileOnly) {
    data().preLoadLocalData();
    // This is a copy, so the purchase reaches GameData only through setModeList().
    VariantVector modes = data().getModeList();
    modes[2].asMap().set("bBuy", "1");
    data().setModeList(modes);
    // Only squareItems.plist is written here. Without a saveItems() call for the catalogue, its
    // copy on disk still holds the mode as not bought.
    data().saveSquareItems();
    const VariantMap square = engine::plist::readFile(dir.file("squareItems.plist")).asMap();
    EXPECT_EQ(square.get("modes").asVector(), modes);
    VariantMap bought = data().getModeMap(2);
    EXPECT_TRUE(data().bBuyed(bought));
    EXPECT_TRUE(log.contains("bBuy:1"));
    EXPECT_FALSE(restart().bUpdatedForItems("squareItems.plist"));
    data().preLoadLocalData();
    bought = data().getModeMap(2);
    EXPECT_FALSE(data().bBuyed(bought)) << "the catalogue is never read back from squareItems.plist";
}

TEST_F(CatalogueTest, AMissingResourceFileGivesAnEmptyCatalogue) {
    // Has to come before the load: with this search path the resource catalogue is not found, and
    // there is no writable copy yet to fall back on.
    engine::FileUtils::getInstance().setSearchPaths({"res"});
    data().preLoadLocalData();
    EXPECT_TRUE(data().getModeList().empty());
    EXPECT_TRUE(data().getBuyList().empty());
    EXPECT_TRUE(data().getNextLevelMapById("0").empty());
    EXPECT_TRUE(data().getPreLevelMap("1").empty());
    EXPECT_EQ(data().getModeMapByLevelId("0"), game::GameModeNone);
    EXPECT_TRUE(data().getNextLevelMap(0).empty());
    VariantMap none = data().getModeMap(0);
    // A record without levels has no unfinished one either, yet it must not be reported as
    // finished.
    EXPECT_FALSE(data().gameModeFinished(none));
}

}  // namespace
