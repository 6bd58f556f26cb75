/*
 * These tests run the catalogue command-line tool inside the test process, passing arguments as a
 * vector and capturing exit code, output and error text. They generate level files into a
 * temporary directory, compare them byte for byte, damage one on purpose and validate it, and
 * compare the reports with the expected text. Problems in a level file or an unreadable input give
 * the failure code, bad arguments the usage code, and gaps in the idiom notes are only warnings
 * when validating.
 */
#include "programs/catalogue/Cli.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/storage/PropertyList.h"
#include "tests/support/TempDir.h"

namespace {

// Ends with a slash, so file names can be appended directly.
const std::string kWords = std::string(TEST_SOURCE_DIR) + "/resources/words/";

struct ToolRun {
    int code;
    std::string out;
    std::string err;
};

// Each call gets fresh streams, so the texts belong to that run alone.
ToolRun run(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int code = catalogue::runCatalogueTool(args, out, err);
    return {code, out.str(), err.str()};
}

// The seed stays a string because the tool parses it itself, as it would on a command line.
std::vector<std::string> generateArgs(const std::string& out, const std::string& seed) {
    return {"generate",
            "--seed",
            seed,
            "--idioms",
            kWords + "idioms.txt",
            "--exclude",
            kWords + "excluded_idioms.txt",
            "--out",
            out};
}

// Binary mode keeps line endings as they are, so comparisons are of the real bytes. A file that
// cannot be opened gives an empty string, not an error.
std::string contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(CatalogueTool, BadArgumentsGiveUsageAndExitCode2) {
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"frobnicate"},
        {"validate"},
        {"validate", "a.plist", "b.plist"},
        {"generate", "--seed"},
        {"generate", "--seed", "12x"},
        {"generate", "--seed", "-1"},
        {"generate", "--colour", "red"},
    };
    // The cases cover no command, an unknown one, too few and too many files, an option without
    // its value, a seed with trailing letters or a sign, and an unknown option.
    for (const auto& args : cases) {
        const ToolRun result = run(args);
        EXPECT_EQ(result.code, catalogue::kExitUsage) << ::testing::PrintToString(args);
        EXPECT_NE(result.err.find("usage: catalogue generate"), std::string::npos) << result.err;
    }
    // Asking for help is not a usage error.
    EXPECT_EQ(run({"--help"}).code, catalogue::kExitOk);
}

TEST(CatalogueTool, SameSeedGivesTheSameBytesAndTheResultValidates) {
    testing_support::TempDir dir;
    const ToolRun first = run(generateArgs(dir.file("a.plist"), "5"));
    ASSERT_EQ(first.code, catalogue::kExitOk) << first.err;
    // 201 levels of six idioms each make 1206.
    EXPECT_NE(first.out.find("mode 12: 201 levels, 1206 idioms"), std::string::npos) << first.out;
    ASSERT_EQ(run(generateArgs(dir.file("b.plist"), "5")).code, catalogue::kExitOk);
    ASSERT_EQ(run(generateArgs(dir.file("c.plist"), "6")).code, catalogue::kExitOk);
    const std::string bytes = contents(dir.file("a.plist"));
    // Two unreadable files would both read as empty and compare equal; the size check rules that
    // out.
    EXPECT_GT(bytes.size(), 100000u);
    EXPECT_EQ(contents(dir.file("b.plist")), bytes);
    // A different seed must change the result, otherwise the equality above would prove nothing
    // about the seed.
    EXPECT_NE(contents(dir.file("c.plist")), bytes);

    // No notes beside the new file: a warning, not a failure.
    const ToolRun validated = run({"validate", dir.file("c.plist")});
    EXPECT_EQ(validated.code, catalogue::kExitOk) << validated.out;
    EXPECT_EQ(validated.out, dir.file("c.plist") + ": warning: no idiom notes in " +
                                 dir.file("IdiomNotes.plist") + "\n" + dir.file("c.plist") + ": ok\n");
}

TEST(CatalogueTool, ValidatePrintsEveryViolationAndExits1) {
    testing_support::TempDir dir;
    // Starting from a generated file means the violations counted below come from the two edits
    // alone.
    ASSERT_EQ(run(generateArgs(dir.file("good.plist"), "1")).code, catalogue::kExitOk);
    engine::Variant root = engine::plist::readFile(dir.file("good.plist"));
    // A reference into the tree, so the edits below change what is written out.
    auto& modes = root.asMap()["item"].asVector();
    // This single edit breaks two rules: the second path uses hidden cell 9, and cell 7 is left on
    // no path.
    modes[1].asMap()["paths"] = "1,2,3,6/4,5,8,9";  // mode 8 with its hidden cell
    // The eighth level of this mode is the one reported as level 607.
    modes[4].asMap()["levels"].asVector()[7].asMap().erase("words");
    ASSERT_TRUE(engine::plist::writeFile(dir.file("bad.plist"), root));

    const ToolRun result = run({"validate", dir.file("bad.plist")});
    EXPECT_EQ(result.code, catalogue::kExitFailed);
    const std::string prefix = dir.file("bad.plist") + ": ";
    EXPECT_NE(
        result.out.find(prefix + "mode 8, path set 1, path 2: \"4,5,8,9\": cell 9 is hidden in this mode\n"),
        std::string::npos)
        << result.out;
    EXPECT_NE(result.out.find(prefix + "mode 8, path set 1: cell 7 is on no path"), std::string::npos);
    EXPECT_NE(result.out.find(prefix + "mode 11, level 607: no \"words\"\n"), std::string::npos)
        << result.out;
    // Two violations from the paths and one from the missing words: checking goes on after the
    // first problem.
    EXPECT_NE(result.out.find(prefix + "3 violations\n"), std::string::npos) << result.out;
}

// Six idioms over six levels; the notes beside it lack 引人注目, have no reading of 四通八达 and two
// reviewed readings.
const std::string kNotesFixture = std::string(TEST_SOURCE_DIR) + "/tests/fixtures/catalogue/";

TEST(CatalogueTool, IdiomsWithoutNotesOrReadingsAreWarningsAndReviewedReadingsAreCountedAndListed) {
    const std::string file = kNotesFixture + "WordsItems.plist";
    const std::string notes = kNotesFixture + "IdiomNotes.plist";
    // No notes are named, so the tool looks for IdiomNotes.plist beside the level file.
    const ToolRun validated = run({"validate", file});
    EXPECT_EQ(validated.code, catalogue::kExitOk) << validated.out;
    // The whole output is compared, so the order counts too: each warning about an idiom comes
    // before its total, and the verdict is last.
    EXPECT_EQ(validated.out,
              file + ": warning: mode 12, level 5: 引人注目 has no note\n" + file +
                  ": warning: 1 idiom without a note in " + notes + "\n" + file +
                  ": warning: mode 11, level 4: 四通八达 has no reviewed or sourced reading\n" + file +
                  ": warning: 1 idiom without a reading in " + notes + "\n" + file +
                  ": 2 idioms with a reading reviewed by hand (catalogue notes lists them)\n" + file +
                  ": ok\n");

    const ToolRun listed = run({"notes", file});
    EXPECT_EQ(listed.code, catalogue::kExitOk) << listed.err;
    EXPECT_EQ(listed.out,
              "reviewed 大展宏图 dà zhǎn hóng tú\nreviewed 九曲回肠 jiǔ qū huí cháng\nunread 四通八达\n"
              "missing 引人注目\n");

    // Other notes named: the shipped ones know every idiom of the fixture and have a reading of each.
    const ToolRun shipped = run({"validate", file, "--notes", kWords + "IdiomNotes.plist"});
    EXPECT_EQ(shipped.code, catalogue::kExitOk);
    EXPECT_EQ(shipped.out.find("no note"), std::string::npos) << shipped.out;
    // The line break in the pattern ties it to the per-idiom warning, which ends in this word; the
    // total goes on after it.
    EXPECT_EQ(shipped.out.find("reading\n"), std::string::npos) << shipped.out;

    testing_support::TempDir dir;
    const ToolRun noNotes = run({"notes", file, "--notes", dir.file("none.plist")});
    // Validating only warns when the notes file is absent, but listing notes fails, and the
    // message goes to the error stream.
    EXPECT_EQ(noNotes.code, catalogue::kExitFailed);
    EXPECT_EQ(noNotes.err, "catalogue: no idiom notes in " + dir.file("none.plist") + "\n");
    EXPECT_EQ(run({"notes", file, "--notes"}).code, catalogue::kExitUsage);
}

TEST(CatalogueTool, UnreadableInputsFailWithExitCode1) {
    testing_support::TempDir dir;
    const ToolRun missing = run({"validate", dir.file("none.plist")});
    EXPECT_EQ(missing.code, catalogue::kExitFailed);
    // The complaint is part of the validation report, so it is on the normal output.
    EXPECT_EQ(missing.out, dir.file("none.plist") + ": not a readable property list\n");

    // The temporary stream closes at the end of this statement, so the file is complete before the
    // tool reads it. Its second line is the malformed one, hence the 2 in the message.
    std::ofstream(dir.file("list.txt")) << "名胜古迹\t1360\nnot an idiom\n";
    const ToolRun badList =
        run({"generate", "--idioms", dir.file("list.txt"), "--out", dir.file("out.plist")});
    EXPECT_EQ(badList.code, catalogue::kExitFailed);
    EXPECT_NE(badList.err.find("list.txt:2: expected IDIOM<TAB>FREQUENCY"), std::string::npos) << badList.err;

    // Too short a list: the levels cannot be filled, and nothing is written.
    std::ofstream(dir.file("short.txt")) << "名胜古迹\t1360\n大展宏图\t1051\n";
    const ToolRun shortList = run({"generate", "--idioms", dir.file("short.txt"), "--exclude",
                                   kWords + "excluded_idioms.txt", "--out", dir.file("out.plist")});
    EXPECT_EQ(shortList.code, catalogue::kExitFailed);
    EXPECT_NE(shortList.err.find("the idiom list ran out"), std::string::npos) << shortList.err;
    // The file cannot be opened because neither failed run created it.
    EXPECT_FALSE(std::ifstream(dir.file("out.plist")).good());
}

}  // namespace
