// The jar's main class, HeadlessRunner, run as `java -jar` with the native library: its help, a run that buys
// coins in the shop, its quiet and verbose logs, the temporary data directory it leaves behind (none), and a
// library it cannot load.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/LogLines.h"
#include "tests/support/ShellCommand.h"
#include "tests/support/TempDir.h"
#include "tests/support/TextFiles.h"

namespace {

using testing_support::lines;
using testing_support::readFile;
using RunnerOutcome = testing_support::CommandOutcome;

// java -jar with the JVM's temporary directory inside the test's own, so that what the runner leaves there
// can be seen.
RunnerOutcome runJar(const testing_support::TempDir& dir, const std::string& arguments,
                     const std::string& script) {
    std::filesystem::create_directories(dir.file("tmp"));
    testing_support::writeFile(dir.file("s.txt"), script);
    return testing_support::runCaught(dir, std::string("'" JAVA_EXECUTABLE "' -Djava.io.tmpdir='") +
                                               dir.file("tmp") + "' -jar '" TEST_JAVA_PART_JAR "' " +
                                               arguments + " <'" + dir.file("s.txt") + "'");
}

const std::string kShop = "wait 1\ntap 205 348\nwait 0.5\ntap 320 693\nwait 0.1\n";

TEST(JavaRunner, HelpExitsZero) {
    testing_support::TempDir dir;
    const RunnerOutcome help = runJar(dir, "--help", "");
    EXPECT_EQ(help.code, 0) << help.err;
    EXPECT_EQ(help.out.find("usage: java -jar idiomwords.jar"), 0u) << help.out;
    EXPECT_NE(help.out.find("--verbose"), std::string::npos);
}

TEST(JavaRunner, RunsQuietlyUnlessVerboseAndRemovesItsTemporaryDataDirectory) {
    testing_support::TempDir dir;
    const RunnerOutcome quiet = runJar(dir, "--library '" NATIVE_LIBRARY "' --lang en --script -", kShop);
    ASSERT_EQ(quiet.code, 0) << quiet.err;
    EXPECT_NE(quiet.out.find("java part: getPayInfo"), std::string::npos) << quiet.out;
    for (const std::string& line : lines(quiet.err))
        EXPECT_TRUE(testing_support::isGameWarningOrError(line)) << line;
    EXPECT_TRUE(std::filesystem::is_empty(dir.file("tmp"))) << "the run's data directory is left behind";

    const RunnerOutcome verbose = runJar(
        dir,
        "--library '" NATIVE_LIBRARY "' --lang en --verbose --log '" + dir.file("log.txt") + "' --script -",
        kShop);
    ASSERT_EQ(verbose.code, 0) << verbose.err;
    EXPECT_NE(verbose.err.find("search path: "), std::string::npos) << verbose.err;
    EXPECT_EQ(lines(readFile(dir.file("log.txt"))), lines(verbose.err));
    EXPECT_EQ(verbose.out, quiet.out);
    EXPECT_TRUE(std::filesystem::is_empty(dir.file("tmp")));
}

TEST(JavaRunner, ALibraryThatCannotBeLoadedEndsInOneLineAndExitCode2) {
    testing_support::TempDir dir;
    for (const std::string& library :
         {std::string("--library '") + dir.file("none.so") + "'", std::string()}) {
        const RunnerOutcome run = runJar(dir, library + " --script -", "wait 0.1\n");
        EXPECT_EQ(run.code, 2) << library;
        ASSERT_EQ(lines(run.err).size(), 1u) << run.err;
        EXPECT_EQ(run.err.find("runner: cannot load the native library "), 0u) << run.err;
    }
}

}  // namespace
