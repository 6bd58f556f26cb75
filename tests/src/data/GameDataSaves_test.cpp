// What the saved files keep across kills, damage and updates: the pass journal, damaged settings, the
// catalogue update.
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <functional>
#include <map>

#include "GameDataFixture.h"
#include "data/PassJournal.h"
#include "data/SettingsKeys.h"
#include "engine/platform/AppVersion.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/PropertyList.h"
#include "engine/storage/StorageCounters.h"
#include "engine/storage/UserDefault.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TempDir.h"
#include "tests/support/TextFiles.h"

namespace {

using engine::Variant;
using engine::VariantMap;
using engine::VariantVector;
using game::kWordsItemsFile;
using testing_support::readFile;
using testing_support::writeFile;

class SavesTest : public GameDataTest {
protected:
    std::string copyPath() const { return dir.file(kWordsItemsFile); }
    std::string settingsPath() const { return dir.file("settings.plist"); }
    std::string journalPath() const { return dir.file(game::PassJournal::kFileName); }

    // Passes a level as the board does.
    void pass(const std::string& id, int points = 10) {
        // The record carries nothing but the id. recordPass finds the catalogue level by it and
        // also sets the flag on this record, which the check below relies on.
        VariantMap level{{"id", id}};
        data().recordPass(level, true, points);
        ASSERT_EQ(level.get("bFinished").asString(), "1") << id;
    }

    // The finished ids of the writable copy as it is on disk.
    std::vector<std::string> finishedOnDisk() const {
        // Reads the file and not GameData, so a pass that exists only in memory or in the journal
        // does not show up here. The ids come in catalogue order.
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
        // The restart throws away the state in memory; it is preLoadLocalData that then replays
        // the journal and folds it into the copy and the settings.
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
    // The counters run for the whole process, so only differences count. One write means that the
    // score, the guide counter and the flag travel in the same journal record.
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
    // A further start finds an empty journal, so the 10 and 20 points are not added again.
    EXPECT_EQ(start().curScore, 30);
}

TEST_F(SavesTest, AFoldKilledAfterTheSettingsDoesNotCountThePointsTwice) {
    data().preLoadLocalData();
    pass("0");
    pass("1");
    // The journal bytes are kept before the fold empties them, to be put back afterwards.
    const std::string journal = readFile(journalPath());
    data().foldPasses();
    // As if the kill came between the settings write and the emptying of the journal.
    writeFile(journalPath(), journal);
    // Both records are in the journal again, yet the settings already include them. Replaying must
    // give 20 points and 2 guide games, not 40 and 4, while setting the finished flags again does
    // no harm.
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

// A disk that is full during play: the passes stay in memory, the player is told once, and the next fold
// saves them when there is room again.
TEST_F(SavesTest, AFailedSaveIsToldOnceAndTriedAgainAtTheNextFold) {
    data().preLoadLocalData();
    int told = 0;
    dispatcher()->addCustomEventListener(game::kProgressNotSavedEvent,
                                         [&told](engine::EventCustom*) { ++told; });
    {
        testing_support::FileSizeLimit full(0);
        pass("0");
        pass("1", 20);
        data().foldPasses();
    }
    EXPECT_EQ(told, 1);
    EXPECT_EQ(data().curScore, 30);
    EXPECT_TRUE(finishedOnDisk().empty());
    data().foldPasses();
    EXPECT_EQ(finishedOnDisk(), (std::vector<std::string>{"0", "1"}));
    EXPECT_EQ(settingsOnDisk().get("totalScore").asInt(), 30);
    EXPECT_EQ(start().curScore, 30);
    EXPECT_EQ(told, 1);
}

// Runs body in a child process under an ordinary user's ids (the superuser passes every permission check)
// and returns what it returns, or -1 when the child did not end normally.
int asOrdinaryUser(const std::filesystem::path& dir, const std::function<int()>& body) {
    const uid_t nobody = 65534;
    if (geteuid() == 0)
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dir))
            if (chown(entry.path().c_str(), nobody, nobody) != 0) return -1;
    if (geteuid() == 0 && chown(dir.c_str(), nobody, nobody) != 0) return -1;
    const pid_t child = fork();
    if (child == 0) {
        if (geteuid() == 0 && (setgid(nobody) != 0 || setuid(nobody) != 0)) _exit(255);
        _exit(body());
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

TEST_F(SavesTest, AReadOnlyDirectoryStillShowsTheJournalsPassesAndThoseOfTheSession) {
    data().preLoadLocalData();
    pass("0");
    pass("1", 20);
    std::filesystem::permissions(journalPath(), std::filesystem::perms::owner_read);
    std::filesystem::permissions(dir.path(),
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    // The child answers in bits: the journal's passes counted, level 1 shown finished, a new pass shown.
    const int shown = asOrdinaryUser(dir.path(), [this] {
        game::GameData& next = start();
        int bits = next.curScore == 30 ? 1 : 0;
        bits |= next.getNextLevelMap(0).get("id").asString() == "2" ? 2 : 0;
        VariantMap level{{"id", "2"}};
        next.recordPass(level, true, 40);
        bits |= next.curScore == 70 && next.getNextLevelMap(0).get("id").asString() == "3" ? 4 : 0;
        return bits;
    });
    std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_all);
    EXPECT_EQ(shown, 7);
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

// Levels 0 to 2 passed and folded, then 3 and 4, then the coins went to 60 and to 75. On disk the settings
// hold 75 coins and 50 points and their previous generation 60 coins and 50 points; the catalogue copy holds
// levels 0 to 4 finished and its previous generation 0 to 2.
class DamagedFilesTest : public SavesTest {
protected:
    void SetUp() override {
        SavesTest::SetUp();
        data().preLoadLocalData();
        for (const char* id : {"0", "1", "2"})
            pass(id);
        data().foldPasses();
        pass("3");
        pass("4");
        data().foldPasses();
        data().setStars(60);
        data().setStars(75);
    }

    struct Damage {
        std::string name;
        std::string contents;  // what the file holds instead
        enum Kind { Contents, Directory, Unreadable } kind = Contents;
        size_t at = std::string::npos;  // the first byte the damage touches
    };

    // Cuts at several offsets, an emptied file, garbage, a directory in its place, no read permission, and
    // single bit flips spread over the file (never on a digit: a changed number reads as a number).
    static std::vector<Damage> damagesOf(const std::string& good) {
        std::vector<Damage> damages;
        for (size_t cut : {good.size() - 1, good.size() / 2, good.size() / 5, size_t{300}, size_t{60}})
            damages.push_back({"cut at " + std::to_string(cut), good.substr(0, cut), Damage::Contents, cut});
        damages.push_back({"emptied", "", Damage::Contents, 0});
        damages.push_back({"garbage", "\x01\x02garbage<<<", Damage::Contents, 0});
        damages.push_back({"a directory", "", Damage::Directory, 0});
        damages.push_back({"unreadable", good, Damage::Unreadable, 0});
        for (size_t i = 1; i <= 24; ++i) {
            size_t at = good.size() * i / 25;
            while (std::isdigit(static_cast<unsigned char>(good[at])))
                ++at;
            std::string flipped = good;
            flipped[at] = static_cast<char>(flipped[at] ^ (1 << (i % 8)));
            damages.push_back({"bit " + std::to_string(i % 8) + " of byte " + std::to_string(at), flipped,
                               Damage::Contents, at});
        }
        return damages;
    }

    // Puts the damage in place of the file; false when the case cannot be made here (a superuser reads
    // every file).
    static bool apply(const Damage& damage, const std::string& path) {
        std::filesystem::remove_all(path);
        if (damage.kind == Damage::Directory) return std::filesystem::create_directory(path);
        writeFile(path, damage.contents);
        if (damage.kind != Damage::Unreadable) return true;
        if (geteuid() == 0) return false;
        std::filesystem::permissions(path, std::filesystem::perms::none);
        return true;
    }

    // A flipped bit inside a text or a line's indentation leaves a document that reads: nothing to salvage.
    static bool readsWhole(const Damage& damage) {
        return damage.kind == Damage::Contents && engine::plist::parseFragment(damage.contents).isMap();
    }

    std::vector<std::string> corruptCopies(const std::string& path) const {
        std::vector<std::string> kept;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
            if (entry.path().string().starts_with(path + ".corrupt-")) kept.push_back(entry.path().string());
        return kept;
    }

    std::vector<std::string> ids(int count) const {
        std::vector<std::string> list;
        for (int id = 0; id < count; ++id)
            list.push_back(std::to_string(id));
        return list;
    }

    // Back to the undamaged files of SetUp for the next case.
    void restore(const std::map<std::string, std::string>& files) {
        for (const auto& [path, text] : files) {
            std::filesystem::permissions(path, std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add);
            std::filesystem::remove_all(path);
            writeFile(path, text);
            for (const std::string& kept : corruptCopies(path))
                std::filesystem::remove_all(kept);
        }
    }
};

TEST_F(DamagedFilesTest, ADamagedSettingsFileGivesUpOnlyTheEntriesTheDamageTouches) {
    const std::string good = readFile(settingsPath());
    const size_t starsEnd = good.find("</integer>", good.find("<key>stars</key>"));
    const std::map<std::string, std::string> files{
        {settingsPath(), good},
        {settingsPath() + ".previous", readFile(settingsPath() + ".previous")},
        {copyPath(), readFile(copyPath())}};
    int made = 0;
    for (const Damage& damage : damagesOf(good)) {
        SCOPED_TRACE(damage.name);
        restore(files);
        if (!apply(damage, settingsPath())) continue;
        ++made;
        log.clear();
        game::GameData& next = start();
        EXPECT_EQ(finishedOnDisk(), ids(5));
        EXPECT_EQ(next.getNextLevelMap(0).get("id").asString(), "5");
        if (damage.kind == Damage::Unreadable) {
            EXPECT_EQ(readFile(settingsPath()), good) << "left as it was";
            EXPECT_TRUE(corruptCopies(settingsPath()).empty());
            EXPECT_EQ(log.countContaining("no permission to read it"), 1u);
            continue;
        }
        EXPECT_EQ(next.curScore, 50);
        EXPECT_EQ(next.stars, damage.at > starsEnd ? 75 : next.stars) << "the coins before the damage";
        EXPECT_TRUE(next.stars == 75 || next.stars == 60) << "never the default: " << next.stars;
        const std::vector<std::string> kept = corruptCopies(settingsPath());
        ASSERT_EQ(kept.size(), readsWhole(damage) ? 0u : 1u) << "a damaged file is kept aside";
        if (!kept.empty() && damage.kind == Damage::Contents) {
            EXPECT_EQ(readFile(kept[0]), damage.contents);
        }
        // What was recovered is a whole file again.
        EXPECT_EQ(settingsOnDisk().get("stars").asInt(), next.stars);
    }
    EXPECT_GE(made, 30);
}

TEST_F(DamagedFilesTest, AnUnreadableValueIsTakenFromThePreviousGeneration) {
    std::string text = readFile(settingsPath());
    const std::string stars = "<integer>75</integer>";
    text.replace(text.find(stars), stars.size(), "<integer>99999999999999999999999</integer>");
    writeFile(settingsPath(), text);
    log.clear();
    game::GameData& next = start();
    EXPECT_EQ(log.countContaining("skipped the value of key \"stars\""), 1u);
    EXPECT_EQ(next.stars, 60) << "the previous generation's balance, not the default";
    EXPECT_EQ(next.curScore, 50);
    EXPECT_EQ(settingsOnDisk().get("stars").asInt(), 60) << "written whole again";
}

TEST_F(DamagedFilesTest, ADamagedCatalogueCopyGivesUpOnlyTheLevelsTheDamageTouches) {
    const std::string good = readFile(copyPath());
    // Where the records of levels 3 and 4 end: damage after them leaves all five finished levels.
    const size_t level4End = good.find("</dict>", good.find("<string>4</string>"));
    const size_t level3Start = good.rfind("<dict>", good.find("<string>3</string>"));
    const std::map<std::string, std::string> files{
        {copyPath(), good},
        {copyPath() + ".previous", readFile(copyPath() + ".previous")},
        {settingsPath(), readFile(settingsPath())}};
    int made = 0;
    for (const Damage& damage : damagesOf(good)) {
        SCOPED_TRACE(damage.name);
        restore(files);
        if (!apply(damage, copyPath())) continue;
        ++made;
        log.clear();
        game::GameData& next = start();
        EXPECT_EQ(next.stars, 75);
        EXPECT_EQ(next.curScore, 50);
        if (damage.kind == Damage::Unreadable) {
            EXPECT_EQ(readFile(copyPath()), good) << "left as it was";
            EXPECT_EQ(log.countContaining("no permission to read it"), 1u);
            continue;
        }
        // Levels 0 to 2 are in the previous generation too; 3 and 4 are lost only when the damage touches
        // them.
        const std::vector<std::string> finished = finishedOnDisk();
        const bool flipBeforeThem = damage.at < level3Start && damage.contents.size() == good.size();
        if (damage.at > level4End || flipBeforeThem)
            EXPECT_EQ(finished, ids(5));
        else
            EXPECT_TRUE(finished == ids(5) || finished == ids(4) || finished == ids(3));
        EXPECT_EQ(next.getNextLevelMap(0).get("id").asString(), std::to_string(finished.size()));
        EXPECT_EQ(corruptCopies(copyPath()).size(), readsWhole(damage) ? 0u : 1u);
    }
    EXPECT_GE(made, 30);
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
    // The restart below sees nothing but the disk, so the passes and the bought mode have to be
    // written out first.
    data().foldPasses();

    // The new version's catalogue no longer has levels 10 to 14.
    testing_support::TempDir resources;
    VariantMap catalogue = engine::FileUtils::getInstance().getValueMapFromFile(kWordsItemsFile);
    // A reference into the catalogue, so erasing here changes the map that is written out next.
    // The shipped file keeps its modes under "item", the writable copy under "modes".
    VariantVector& levels = catalogue["item"].asVector()[0].asMap()["levels"].asVector();
    std::erase_if(levels, [](const Variant& level) {
        const int id = std::stoi(level.asMap().get("id").asString());
        return id >= 10 && id < 15;
    });
    ASSERT_TRUE(engine::plist::writeFile(resources.file(kWordsItemsFile), catalogue));
    // The first search path wins, so the edited catalogue hides the shipped one while other
    // resources are still found behind it.
    std::vector<std::string> paths{resources.str()};
    for (const std::string& path : engine::FileUtils::getInstance().getSearchPaths())
        paths.push_back(path);
    engine::FileUtils::getInstance().setSearchPaths(paths);

    engine::setAppVersionOverride("2.0");
    log.clear();
    game::GameData& updated = start();
    // Of the 50 finished levels, 10 to 14 are gone, which leaves 45, and the first unfinished
    // level is still 50.
    EXPECT_EQ(finishedOnDisk().size(), 45u);
    EXPECT_EQ(updated.getNextLevelMap(0).get("id").asString(), "50");
    EXPECT_EQ(updated.getModeMap(1).get("bBuy").asString(), "1");
    EXPECT_EQ(updated.getModeMap(0).get("bBuy").asString(), "0");
    EXPECT_EQ(engine::UserDefault::getInstance()->getStringForKey(kWordsItemsFile), "2.0");
    EXPECT_EQ(log.countContaining("carried over 45 finished levels and 1 bought modes"), 1u);
    EXPECT_TRUE(
        log.contains("warning! catalogue: dropped the progress of 5 finished levels that the new "
                     "catalogue no longer has: 10, 11, 12, 13, 14"));
    // The override holds for the whole process, so it is taken back for the tests that follow.
    engine::setAppVersionOverride("");
}

}  // namespace
