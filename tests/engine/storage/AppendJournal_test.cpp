// What the append journal keeps when an append fails part-way or a byte of the file is damaged.
#include "engine/storage/AppendJournal.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "engine/base/Log.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TempDir.h"
#include "tests/support/TextFiles.h"

namespace {

using testing_support::readFile;
using testing_support::writeFile;

namespace fs = std::filesystem;

// The ".corrupt-" copies beside the journal.
std::vector<std::string> keptCopies(const testing_support::TempDir& dir) {
    std::vector<std::string> kept;
    for (const auto& entry : fs::directory_iterator(dir.path()))
        if (entry.path().filename().string().find(".corrupt-") != std::string::npos)
            kept.push_back(entry.path().string());
    return kept;
}

using testing_support::FileSizeLimit;

class AppendJournalTest : public testing::Test {
protected:
    std::vector<std::string> open() {
        std::vector<std::string> records;
        EXPECT_TRUE(journal.open(path, records));
        return records;
    }

    testing_support::TempDir dir;
    std::string path = dir.file("passes.journal");
    engine::AppendJournal journal;
    engine::LogCapture log;
};

TEST_F(AppendJournalTest, AnAppendCutShortLeavesTheFileAtItsLastWholeRecord) {
    open();
    ASSERT_TRUE(journal.append("pass 1 0 1 10 1"));
    const std::string before = readFile(path);
    {
        FileSizeLimit limit(before.size() + 5);
        EXPECT_FALSE(journal.append("pass 2 1 1 10 2"));
    }
    EXPECT_EQ(readFile(path), before) << "the five bytes that fitted are cut off again";
    EXPECT_EQ(log.countContaining("the partial record was cut off"), 1u);
    // The disk has room again: the next append follows the whole record, and the file reads clean.
    ASSERT_TRUE(journal.append("pass 2 1 1 10 2"));
    journal.close();
    EXPECT_EQ(open(), (std::vector<std::string>{"pass 1 0 1 10 1", "pass 2 1 1 10 2"}));
    EXPECT_TRUE(keptCopies(dir).empty());
}

TEST_F(AppendJournalTest, RecordsWithoutTheMarkOfOlderFilesStillRead) {
    // Two records as files were written before records began with a mark, then one with it.
    writeFile(path, "f fbdadf09 pass 1 0 1 10 1\nf 454e352e pass 2 1 1 10 2\n");
    journal.close();
    std::vector<std::string> records;
    ASSERT_TRUE(journal.open(path, records));
    ASSERT_TRUE(journal.append("pass 3 2 1 10 3"));
    journal.close();
    EXPECT_EQ(open(), (std::vector<std::string>{"pass 1 0 1 10 1", "pass 2 1 1 10 2", "pass 3 2 1 10 3"}));
    EXPECT_TRUE(keptCopies(dir).empty());
}

// Six records; each case damages one byte or tears the file, and every record the damage does not touch must
// come back, while the damaged file is kept aside whole. The lost count per case goes to the test output.
TEST_F(AppendJournalTest, DamageCostsAtMostTheRecordItTouches) {
    std::vector<std::string> payloads;
    for (int i = 1; i <= 6; ++i)
        payloads.push_back("pass " + std::to_string(i) + " " + std::to_string(i - 1) + " 1 10 " +
                           std::to_string(i));
    open();
    std::vector<size_t> starts;
    for (const std::string& payload : payloads) {
        starts.push_back(fs::exists(path) ? fs::file_size(path) : 0);
        ASSERT_TRUE(journal.append(payload));
    }
    journal.close();
    const std::string good = readFile(path);
    starts.push_back(good.size());

    struct Case {
        std::string name;
        std::string contents;
        int touched;  // the record the damage lies in (0-based), -1 for none
    };
    std::vector<Case> cases;
    // A torn tail and a torn middle: the third record lost its last bytes (a write that failed before the
    // journal cut it back), the records after it were appended behind.
    cases.push_back({"torn tail", good.substr(0, good.size() - 4), 5});
    cases.push_back({"torn middle", good.substr(0, starts[3] - 6) + good.substr(starts[3]), 2});
    // Every single-bit flip of every byte of the second record (mark, length, checksum, payload, line
    // break), and the first byte of the file.
    for (size_t at = starts[1]; at < starts[2]; ++at)
        for (int bit = 0; bit < 8; ++bit) {
            std::string flipped = good;
            flipped[at] = static_cast<char>(flipped[at] ^ (1 << bit));
            cases.push_back({"byte " + std::to_string(at) + " bit " + std::to_string(bit), flipped, 1});
        }
    for (int bit = 0; bit < 8; ++bit) {
        std::string flipped = good;
        flipped[0] = static_cast<char>(flipped[0] ^ (1 << bit));
        cases.push_back({"byte 0 bit " + std::to_string(bit), flipped, 0});
    }

    std::map<std::string, int> lostByKind;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const std::string& kept : keptCopies(dir))
            fs::remove(kept);
        writeFile(path, c.contents);
        const std::vector<std::string> records = open();
        journal.close();
        std::vector<std::string> expected = payloads;
        expected.erase(expected.begin() + c.touched);
        const bool lostOne = records == expected;
        EXPECT_TRUE(lostOne || records == payloads) << "records lost beyond the one damaged";
        const std::string kind = c.name.rfind("byte", 0) == 0 ? "bit flip" : c.name;
        lostByKind[kind] = std::max(lostByKind[kind], lostOne ? 1 : 0);
        if (!lostOne) continue;
        // The damaged file is kept as it was, and the journal now holds the good records alone.
        const std::vector<std::string> kept = keptCopies(dir);
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(readFile(kept[0]), c.contents);
        EXPECT_EQ(open(), expected) << "the rewritten journal reads clean";
        journal.close();
        EXPECT_EQ(keptCopies(dir).size(), 1u);
    }
    for (const auto& [kind, lost] : lostByKind)
        std::printf("%s: at most %d record lost\n", kind.c_str(), lost);
}

}  // namespace
