/*
 * Checks that an atomic write either replaces the whole target or leaves the directory as it was.
 * Each test works in its own temporary directory, and most list it afterwards, so a leftover
 * temporary file would show up as an extra name. Failures must return false and log one line. The
 * last test provokes its failure in a forked child, which keeps the lowered file-size limit out of
 * the test process.
 */
#include "engine/storage/AtomicFile.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/base/Log.h"
#include "tests/support/TempDir.h"

using engine::LogCapture;
using engine::writeFileAtomically;

namespace {

// A file that cannot be opened also reads as an empty string, so the directory listing is what
// tells a missing file from an empty one.
std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

std::vector<std::string> namesIn(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        names.push_back(entry.path().filename());
    // Directory iteration has no specified order, so the names are sorted to compare reliably.
    std::sort(names.begin(), names.end());
    return names;
}

TEST(AtomicFile, WritesAndReplacesWholeFilesLeavingNothingBeside) {
    testing_support::TempDir dir;
    const std::string path = dir.file("settings.plist");
    // Each entry overwrites the one before it in the same file. A short text after a long one
    // would expose a leftover tail, and 1 << 20 bytes make a file of 1 MiB.
    const std::string contents[] = {"first version, rather long", "short", "", std::string(1 << 20, 'x'),
                                    "中文内容"};
    for (const auto& bytes : contents) {
        SCOPED_TRACE(bytes.size());
        LogCapture log;
        ASSERT_TRUE(writeFileAtomically(path, bytes));
        EXPECT_EQ(readBytes(path), bytes);
        EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"settings.plist"});
        EXPECT_TRUE(log.lines().empty());
    }
}

TEST(AtomicFile, NewFilesGetTheUsualPermissions) {
    testing_support::TempDir dir;
    // The mask applies to the whole process, so the old one is kept and put back. Under 022 the
    // usual 0666 becomes 0644, the permissions expected below.
    const mode_t mask = ::umask(022);
    ASSERT_TRUE(writeFileAtomically(dir.file("a.plist"), "x"));
    ::umask(mask);
    EXPECT_EQ(std::filesystem::status(dir.file("a.plist")).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                  std::filesystem::perms::group_read | std::filesystem::perms::others_read);
}

TEST(AtomicFile, FailuresReportFalseWithOneLineAndLeaveNoTemporaryFile) {
    testing_support::TempDir dir;
    std::filesystem::create_directory(dir.path() / "occupied");
    // The parent directory is missing, the target is itself a directory, or the path is empty.
    const std::string targets[] = {dir.file("missing-dir/a.plist"), dir.file("occupied"), ""};
    for (const auto& target : targets) {
        SCOPED_TRACE(target);
        LogCapture log;
        EXPECT_FALSE(writeFileAtomically(target, "data"));
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].rfind("error! atomic write: ", 0), 0u) << log.lines()[0];
        EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"occupied"});
    }
}

// A write that fails halfway (the file-size limit stops it) keeps the old file and removes the partial one.
TEST(AtomicFile, AWriteThatFailsHalfwayKeepsTheOldFile) {
    testing_support::TempDir dir;
    const std::string path = dir.file("WordsItems.plist");
    ASSERT_TRUE(writeFileAtomically(path, "old contents"));
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Exceeding the limit raises SIGXFSZ, which by default kills the process; once ignored,
        // the write call returns an error instead.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
        LogCapture log;
        // 100000 bytes pass the 4096 byte limit, so the failure comes after part of the data may
        // already be written.
        bool written = writeFileAtomically(path, std::string(100000, 'n'));
        // The child reports through its exit status, 0 only if the write failed with exactly one
        // matching line. _exit ends it without running the exit handlers inherited from the test
        // program.
        _exit(!written && log.countPrefix("error! atomic write: write of ") == 1 ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // The exit status has a meaning only after a normal exit; a child killed by a signal fails
    // here.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(readBytes(path), "old contents");
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"WordsItems.plist"});
}

}  // namespace
