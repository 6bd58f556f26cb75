/*
 * Counts calls of the storage sync hook while settings, a property list, a journal and a plain
 * file are saved. The hook is global, so the fixture installs a counter for each test and takes it
 * out afterwards.
 */
#include "engine/storage/StorageSync.h"

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/storage/AppendJournal.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/PropertyList.h"
#include "engine/storage/UserDefault.h"
#include "tests/support/TempDir.h"

namespace {

class StorageSyncTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::FileUtils::getInstance().setWritablePath(dir.str());
        engine::UserDefault::getInstance()->reload();
        // Installed last, so nothing done during setup is counted.
        engine::setStorageSyncHook([this] { ++syncs; });
    }
    void TearDown() override {
        // The hook holds a pointer to this fixture, so it must be gone before the fixture is
        // destroyed.
        engine::setStorageSyncHook(nullptr);
        engine::FileUtils::getInstance().reset();
        engine::UserDefault::getInstance()->reload();
    }

    testing_support::TempDir dir;
    int syncs = 0;
};

// The browser copies its in-memory files to lasting storage on this hook: every save (a whole file or a
// journal record) must call it once, after the data is complete, and a failed write must not.
TEST_F(StorageSyncTest, EveryCompletedSaveSyncsOnceAndFailedWritesDoNot) {
    engine::UserDefault::getInstance()->setIntegerForKey("stars", 120);
    EXPECT_EQ(syncs, 1);
    engine::UserDefault::getInstance()->setBoolForKey("kSoundOffKey", true);
    EXPECT_EQ(syncs, 2);
    ASSERT_TRUE(engine::plist::writeFile(dir.file("WordsItems.plist"), engine::VariantMap{{"modes", 6}}));
    EXPECT_EQ(syncs, 3);

    engine::AppendJournal journal;
    std::vector<std::string> records;
    ASSERT_TRUE(journal.open(dir.file("passes.journal"), records));
    // Taken after open, so the test does not depend on whether opening a journal syncs.
    const int beforeAppends = syncs;
    ASSERT_TRUE(journal.append("level 0 passed"));
    EXPECT_EQ(syncs, beforeAppends + 1);
    ASSERT_TRUE(journal.clear());
    EXPECT_EQ(syncs, beforeAppends + 2);

    engine::LogCapture log;
    const int beforeFailure = syncs;
    EXPECT_FALSE(engine::writeFileAtomically(dir.file("missing/folder/settings.plist"), "x"));
    EXPECT_EQ(syncs, beforeFailure);

    // With no hook installed a save must still succeed, and the counter stays where it was.
    engine::setStorageSyncHook(nullptr);
    EXPECT_TRUE(engine::writeFileAtomically(dir.file("other.plist"), "x"));
    EXPECT_EQ(syncs, beforeFailure);
}

}  // namespace
