/*
 * Checks the list of found idioms that a notebook keeps in a journal file: its order, its freedom
 * from repeats, and what it makes of damaged or foreign content. Each test works in its own
 * temporary directory. Where persistence matters, a second notebook opens the same directory and
 * shows what really reached the disk.
 */
#include "data/IdiomNotebook.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/storage/AppendJournal.h"
#include "tests/support/TempDir.h"

namespace {

using game::IdiomNotebook;
using Idioms = std::vector<std::string>;

TEST(IdiomNotebookTest, KeepsIdiomsInTheOrderFoundAcrossOpens) {
    testing_support::TempDir dir;
    {
        // The inner scope closes this notebook before the next one opens, so the later list can
        // only come from the file.
        IdiomNotebook notebook;
        ASSERT_TRUE(notebook.open(dir.str()));
        EXPECT_TRUE(notebook.idioms().empty());
        EXPECT_TRUE(notebook.add("名胜古迹"));
        EXPECT_TRUE(notebook.add("大展宏图"));
        EXPECT_FALSE(notebook.add("名胜古迹")) << "an idiom found again is not written twice";
        EXPECT_FALSE(notebook.add(""));
        EXPECT_TRUE(notebook.add("一丝不苟"));
        EXPECT_EQ(notebook.idioms(), (Idioms{"名胜古迹", "大展宏图", "一丝不苟"}));
    }
    IdiomNotebook reopened;
    ASSERT_TRUE(reopened.open(dir.str()));
    EXPECT_EQ(reopened.idioms(), (Idioms{"名胜古迹", "大展宏图", "一丝不苟"}));
    EXPECT_TRUE(reopened.contains("大展宏图"));
    EXPECT_FALSE(reopened.contains("画龙点睛"));
}

TEST(IdiomNotebookTest, SkipsRepeatsForeignRecordsAndATornTail) {
    testing_support::TempDir dir;
    {
        engine::AppendJournal journal;
        std::vector<std::string> none;
        ASSERT_TRUE(journal.open(dir.file(IdiomNotebook::kFileName), none));
        // Three of these seven records count. The others are of another kind, lack an idiom,
        // repeat one, or hold a bar in the idiom; each is passed over without ending the read.
        for (const char* record : {"found 名胜古迹", "pass 1 2 1 10 1", "found", "found 大展宏图",
                                   "found 名胜古迹", "found a|b", "found 一丝不苟"})
            ASSERT_TRUE(journal.append(record));
    }
    // A write cut short by a crash: half a record at the end.
    {
        std::ofstream tail(dir.file(IdiomNotebook::kFileName), std::ios::app | std::ios::binary);
        tail << "12 0badc0de found 画";
    }
    IdiomNotebook notebook;
    ASSERT_TRUE(notebook.open(dir.str()));
    EXPECT_EQ(notebook.idioms(), (Idioms{"名胜古迹", "大展宏图", "一丝不苟"}));
    // The torn tail is cut off, so the next idiom is a whole record.
    EXPECT_TRUE(notebook.add("画龙点睛"));
    // The first notebook is still open here, so add() must have put its record in the file before
    // returning.
    IdiomNotebook reopened;
    ASSERT_TRUE(reopened.open(dir.str()));
    EXPECT_EQ(reopened.idioms(), (Idioms{"名胜古迹", "大展宏图", "一丝不苟", "画龙点睛"}));
}

TEST(IdiomNotebookTest, AnUnwritableDirectoryKeepsTheIdiomsOfTheRun) {
    testing_support::TempDir dir;
    IdiomNotebook notebook;
    EXPECT_FALSE(notebook.open(dir.str() + "missing/"));
    // False does not mean the idiom was refused, as it does for a repeat or an empty text: it
    // still joins the list in memory.
    EXPECT_FALSE(notebook.add("名胜古迹")) << "not on disk";
    EXPECT_EQ(notebook.idioms(), Idioms{"名胜古迹"});
}

}  // namespace
