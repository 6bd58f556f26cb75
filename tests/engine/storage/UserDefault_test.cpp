/*
 * Runs the UserDefault singleton against a temporary directory and compares what it answers with
 * what the settings.plist there holds. The store keeps its values in memory, so the fixture points
 * FileUtils at the directory first and then reloads, and tests reload again to see what a restart
 * would see. The file is read back through the plist reader, not through the store, so a value
 * that stayed in memory cannot pass for a written one. Damaged files and blocked writes are staged
 * by putting bytes or a directory at the file's path.
 */
#include "engine/storage/UserDefault.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/PropertyList.h"
#include "engine/storage/StorageCounters.h"
#include "tests/support/TempDir.h"

using engine::LogCapture;
using engine::UserDefault;
using engine::Variant;
using engine::VariantMap;

namespace {

class UserDefaultTest : public ::testing::Test {
protected:
    // The path is set before the reload, so that the reload looks in this test's directory.
    // Without the reload the singleton would still answer with the values of the test before.
    void SetUp() override {
        engine::FileUtils::getInstance().setWritablePath(dir.str());
        store().reload();
    }
    // Runs while dir still exists, since members are destroyed after TearDown. The reload makes
    // the store drop the values it took from there.
    void TearDown() override {
        engine::FileUtils::getInstance().reset();
        store().reload();
    }

    UserDefault& store() { return *UserDefault::getInstance(); }
    std::string file() const { return dir.file("settings.plist"); }
    // Reads the file anew at each call. A null result means there is no file yet, which the group
    // test relies on.
    Variant onDisk() const { return engine::plist::readFile(file()); }

    testing_support::TempDir dir;
};

TEST_F(UserDefaultTest, MissingKeysGiveTheCallersDefault) {
    LogCapture log;
    EXPECT_EQ(store().getStringForKey("kPlayForEveryDayKey"), "");
    EXPECT_EQ(store().getStringForKey("kPlayForEveryDayKey", "2024-05-01"), "2024-05-01");
    EXPECT_EQ(store().getIntegerForKey("stars"), 0);
    EXPECT_EQ(store().getIntegerForKey("stars", 40), 40);
    EXPECT_FALSE(store().getBoolForKey("kSoundOffKey"));
    EXPECT_TRUE(store().getBoolForKey("kSoundOffKey", true));
    EXPECT_EQ(store().getFilePath(), file());
    EXPECT_FALSE(std::filesystem::exists(file()));  // reading writes nothing
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(UserDefaultTest, EveryWriteReachesTheFileAtOnceAsATypedValue) {
    store().setIntegerForKey("stars", 120);
    EXPECT_EQ(onDisk(), Variant(VariantMap{{"stars", 120}}));
    store().setBoolForKey("kMusicOffKey", true);
    store().setStringForKey("kPlayForEveryDayKey", "2024-05-01");
    store().setStringForKey("WordsItems.plist", "1.2.3");
    store().setStringForKey("称号", "成语大师");
    store().setIntegerForKey("stars", -5);
    // Six writes leave five entries, because the second write to "stars" replaces the first.
    EXPECT_EQ(onDisk(), Variant(VariantMap{{"stars", -5},
                                           {"kMusicOffKey", true},
                                           {"kPlayForEveryDayKey", "2024-05-01"},
                                           {"WordsItems.plist", "1.2.3"},
                                           {"称号", "成语大师"}}));
    store().reload();
    // The default of 7 differs from the stored -5, so a lost key would show.
    EXPECT_EQ(store().getIntegerForKey("stars", 7), -5);
    EXPECT_TRUE(store().getBoolForKey("kMusicOffKey"));
    EXPECT_EQ(store().getStringForKey("kPlayForEveryDayKey"), "2024-05-01");
    EXPECT_EQ(store().getStringForKey("称号"), "成语大师");
}

TEST_F(UserDefaultTest, ValuesOfAnotherKindAreConverted) {
    store().setStringForKey("rated", "1");
    store().setBoolForKey("flag", true);
    store().setIntegerForKey("count", 3);
    // Text "1" reads as true and as 1, true reads as the text "true", and any count that is not
    // zero, here 3, reads as true.
    EXPECT_TRUE(store().getBoolForKey("rated"));
    EXPECT_EQ(store().getIntegerForKey("rated"), 1);
    EXPECT_EQ(store().getStringForKey("flag"), "true");
    EXPECT_EQ(store().getStringForKey("count"), "3");
    EXPECT_TRUE(store().getBoolForKey("count"));
}

TEST_F(UserDefaultTest, DeletedKeysReadAsDefaultsAfterARestart) {
    store().setIntegerForKey("2024-05-01", 4);
    store().setIntegerForKey("2024-05-02", 1);
    store().deleteValueForKey("2024-05-01");
    store().reload();
    // The default is neither the deleted 4 nor the 0 that a missing integer gives by itself, so -1
    // can only come from the caller.
    EXPECT_EQ(store().getIntegerForKey("2024-05-01", -1), -1);
    EXPECT_EQ(store().getIntegerForKey("2024-05-02"), 1);
}

TEST_F(UserDefaultTest, AValueThatCannotBeReadIsSkippedByNameAndTheRestIsUsed) {
    const std::string text = engine::plist::serialize(VariantMap{{"highestScore", 70}, {"stars", 5}});
    const std::string tooLarge = "<integer>99999999999999999999999</integer>";
    std::string damaged = text;
    // 21 is the length of "<integer>70</integer>". The number put in its place has more digits
    // than a 64-bit integer can hold, while the XML around it stays well formed.
    damaged.replace(damaged.find("<integer>70</integer>"), 21, tooLarge);
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the reload reads the file.
    std::ofstream(file(), std::ios::binary | std::ios::trunc) << damaged;
    LogCapture log;
    store().reload();
    EXPECT_EQ(store().getIntegerForKey("highestScore", -1), -1);
    EXPECT_EQ(store().getIntegerForKey("stars"), 5);
    // One line in all: the good key beside the bad one causes no message.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.countPrefix("error!"), 1u);
    EXPECT_NE(log.lines()[0].find("key \"highestScore\""), std::string::npos) << log.lines()[0];
}

TEST_F(UserDefaultTest, AFileThatCannotBeReadIsKeptAsideAndTheNextWriteMakesANewOne) {
    // In turn: no bytes, text that is no XML, a list cut off after a complete "stars" entry, a
    // sound list whose root is an array instead of a map, and a marker for a directory in the
    // file's place. The cut-off one must give the default 9 and not 5, so nothing is taken from a
    // file that fails as a whole.
    const std::string damaged[] = {"", "garbage", "<plist><dict><key>stars</key><integer>5</integer>",
                                   engine::plist::serialize(engine::VariantVector{1, 2}), "(a directory)"};
    for (const auto& bytes : damaged) {
        SCOPED_TRACE(bytes);
        // Clears the copy kept in the round before, since exactly one is expected below.
        for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
            std::filesystem::remove_all(entry.path());
        if (bytes == "(a directory)")
            std::filesystem::create_directory(file());
        else
            std::ofstream(file(), std::ios::binary | std::ios::trunc) << bytes;
        LogCapture log;
        store().reload();
        EXPECT_EQ(store().getIntegerForKey("stars", 9), 9);
        // More than one error may be logged, but the last one has to name the copy.
        ASSERT_GE(log.countPrefix("error!"), 1u);
        const std::string& last = log.lines().back();
        EXPECT_NE(last.find("kept as " + file() + ".corrupt-"), std::string::npos) << last;
        std::vector<std::filesystem::path> kept;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
            if (entry.path().filename().string().starts_with("settings.plist.corrupt-"))
                kept.push_back(entry);
        ASSERT_EQ(kept.size(), 1u);
        if (bytes != "(a directory)") {
            std::ifstream in(kept[0], std::ios::binary);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), bytes);
        }
        store().setIntegerForKey("stars", 1);
        EXPECT_EQ(onDisk(), Variant(VariantMap{{"stars", 1}}));
    }
}

TEST_F(UserDefaultTest, AGroupIsOneWriteAndADeferredGroupWaitsForTheNextWriteOrFlush) {
    // Writes are counted as a difference, so those of earlier tests do not matter.
    const auto before = engine::storageCounters();
    {
        UserDefault::Group group;
        store().setIntegerForKey("totalScore", 40);
        {
            UserDefault::Group inner;
            store().setIntegerForKey("highestScore", 40);
        }
        EXPECT_TRUE(onDisk().isNull()) << "nothing is written before the outermost group ends";
    }
    EXPECT_EQ(engine::storageCounters().writes - before.writes, 1u);
    EXPECT_EQ(onDisk(), Variant(VariantMap{{"totalScore", 40}, {"highestScore", 40}}));
    {
        UserDefault::Group deferred(UserDefault::Group::End::Defer);
        store().setIntegerForKey("stars", 3);
    }
    // Still the one write of the first group: ending a deferred group leaves the file alone,
    // though memory already answers 3.
    EXPECT_EQ(engine::storageCounters().writes - before.writes, 1u);
    EXPECT_EQ(store().getIntegerForKey("stars"), 3);
    EXPECT_TRUE(store().flush());
    EXPECT_EQ(onDisk().asMap().get("stars"), Variant(3));
}

TEST_F(UserDefaultTest, AFailedWriteIsRetriedByTheNextWriteOrFlush) {
    std::filesystem::create_directory(
        file());  // the file cannot be replaced while a directory is in its place
    LogCapture log;
    store().setIntegerForKey("stars", 10);
    EXPECT_EQ(log.countPrefix("error! atomic write: "), 1u);
    EXPECT_EQ(store().getIntegerForKey("stars"), 10);  // memory stays right
    // The flush tries the pending write again and reports failure for as long as the directory is
    // in the way.
    EXPECT_FALSE(store().flush());
    std::filesystem::remove(file());
    EXPECT_TRUE(store().flush());
    EXPECT_EQ(onDisk(), Variant(VariantMap{{"stars", 10}}));
    // Storing the value already held must not leave the store in a state that flush reports as
    // failed.
    store().setIntegerForKey("stars", 10);
    EXPECT_TRUE(store().flush());
}

}  // namespace
