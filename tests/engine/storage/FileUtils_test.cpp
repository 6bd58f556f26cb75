/*
 * Exercises the FileUtils singleton against a small temporary folder tree: how names resolve along
 * the search paths, where the writable directory comes from, and how reads, writes, removals and
 * property lists behave when they succeed or fail. Settings live in the shared instance, so the
 * fixture resets it before and after each test to keep one test's root or search paths from
 * reaching the next. Tests that expect trouble capture the log and compare its lines together with
 * the returned value.
 */
#include "engine/storage/FileUtils.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "engine/base/Log.h"
#include "engine/storage/PropertyList.h"
#include "tests/support/TempDir.h"

using engine::FileUtils;
using engine::LogCapture;
using engine::Variant;
using engine::VariantMap;
using engine::VariantVector;

namespace {

// Sets or clears an environment variable for the life of the object, then puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        // Copied into a string before the variable changes, since the pointer from getenv may stop
        // being valid after setenv or unsetenv.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    // An empty old_ means the variable was not set before, so it is removed again rather than left
    // as an empty string, which programs can tell apart.
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    // Held as a pointer, not a copy, so the name must outlive the object; the tests here pass
    // string literals.
    const char* name_;
    std::optional<std::string> old_;
};

class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The reset has to come before the root is set, because it brings back the built-in root
        // and would undo the temporary one.
        files().reset();
        files().setResourceRoot(root.str());
        for (const char* dir : {"res", "common", "words"})
            std::filesystem::create_directory(root.path() / dir);
        // The contents name the folder a file sits in. shared.png exists in both res and common,
        // so search order decides which one wins, while words starts empty for the property list
        // tests to fill.
        write("res/shared.png", "res");
        write("common/shared.png", "common");
        write("common/only-common.txt", "common");
        write("top.txt", "root");
    }
    void TearDown() override { files().reset(); }

    FileUtils& files() { return FileUtils::getInstance(); }
    // The stream is a temporary that closes at the end of the statement, so the bytes are on file
    // when this returns. The parent folder must exist already, because ofstream creates none.
    void write(const std::string& relative, const std::string& bytes) {
        std::ofstream(root.file(relative), std::ios::binary) << bytes;
    }

    testing_support::TempDir root;
};

TEST_F(FileUtilsTest, TheBuiltInResourceRootIsTheResourcesFolder) {
    // Drops the temporary root set by the fixture so that the default becomes visible.
    files().reset();
    EXPECT_EQ(files().getResourceRoot(), std::string(TEST_SOURCE_DIR) + "/resources/");
    EXPECT_EQ(files().getSearchPaths(), std::vector<std::string>{files().getResourceRoot()});
}

TEST_F(FileUtilsTest, SearchPathsFollowTheRootInTheOrderAdded) {
    testing_support::TempDir elsewhere;
    // Four additions give three entries after the root: "res" and "common/" both end up under the
    // root with one trailing slash, the second "res" is a duplicate and is dropped, and the
    // absolute path is kept outside the root.
    files().addSearchPath("res");
    files().addSearchPath("common/");
    files().addSearchPath("res");
    files().addSearchPath(elsewhere.path().string());
    EXPECT_EQ(files().getSearchPaths(), (std::vector<std::string>{root.str(), root.str() + "res/",
                                                                  root.str() + "common/", elsewhere.str()}));
    // Setting the list replaces what was added before, but the root stays in front.
    files().setSearchPaths({"words"});
    EXPECT_EQ(files().getSearchPaths(), (std::vector<std::string>{root.str(), root.str() + "words/"}));
}

TEST_F(FileUtilsTest, FullPathsResolveInSearchPathOrder) {
    files().addSearchPath("res");
    files().addSearchPath("common");
    // An empty expected path means not found. The root is searched first but has no shared.png of
    // its own, so that name falls through to res, which was added before common. An absolute name
    // is returned as it is if the file exists.
    const struct {
        std::string name;
        std::string expected;
    } cases[] = {
        {"shared.png", root.str() + "res/shared.png"},
        {"only-common.txt", root.str() + "common/only-common.txt"},
        {"top.txt", root.str() + "top.txt"},
        {"common/only-common.txt", root.str() + "common/only-common.txt"},
        {root.file("top.txt"), root.file("top.txt")},
        {root.file("missing.txt"), ""},
        {"missing.txt", ""},
        {"res", ""},  // a directory is not a file
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(files().fullPathForFilename(c.name), c.expected);
        EXPECT_EQ(files().isFileExist(c.name), !c.expected.empty());
    }
}

TEST_F(FileUtilsTest, TheWritableDirectoryComesFromTheFlagTheEnvironmentOrTheUsersDataDirectory) {
    testing_support::TempDir home;
    const std::string flag = home.file("flag");
    const std::string env = home.file("env");
    const std::string xdg = home.file("xdg");
    // Each case takes away the source that won before it, so the next in line must be chosen. An
    // empty flag counts as no flag, and nullopt unsets the variable. The environment case already
    // ends in a slash and must not gain a second one.
    const struct {
        const char* name;
        std::string flag;
        std::optional<std::string> env, xdg;
        std::string expected;
    } cases[] = {
        {"flag first", flag, env, xdg, flag + "/"},
        {"then the environment variable", "", env + "/", xdg, env + "/"},
        {"then XDG_DATA_HOME", "", std::nullopt, xdg, xdg + "/idiom-words/"},
        {"a relative XDG_DATA_HOME is ignored", "", std::nullopt, "relative",
         home.str() + ".local/share/idiom-words/"},
        {"then the home directory", "", std::nullopt, std::nullopt, home.str() + ".local/share/idiom-words/"},
    };
    // Set for the whole loop so that the fallback cases create their folders inside the temporary
    // home and not in the real one.
    ScopedEnv homeVar("HOME", home.path().string());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedEnv envVar("IDIOM_WORDS_DATA_DIR", c.env);
        ScopedEnv xdgVar("XDG_DATA_HOME", c.xdg);
        // Called even for an empty flag, since the value from the first case would otherwise still
        // win in the later ones.
        files().setWritablePath(c.flag);
        LogCapture log;
        EXPECT_EQ(files().getWritablePath(), c.expected);
        EXPECT_TRUE(std::filesystem::is_directory(c.expected));
        // Passing over a source, such as a relative XDG_DATA_HOME, must happen without a log line.
        EXPECT_TRUE(log.lines().empty());
    }
}

TEST_F(FileUtilsTest, TheWritableDirectoryIsMadeAgainWhenRemoved) {
    files().setWritablePath(root.file("data"));
    ASSERT_EQ(files().getWritablePath(), root.file("data") + "/");
    // std::filesystem::remove takes away a directory only when it is empty, which holds here
    // because nothing was written into it. The next call must therefore notice the loss and not
    // rely on having made the folder once.
    std::filesystem::remove(root.file("data"));
    EXPECT_EQ(files().getWritablePath(), root.file("data") + "/");
    EXPECT_TRUE(std::filesystem::is_directory(root.file("data")));
}

TEST_F(FileUtilsTest, AWritableDirectoryThatCannotBeMadeIsReportedOnce) {
    // top.txt is a regular file, so no directory can be made beneath it. The path is still
    // returned, with its trailing slash, and the log carries the failure.
    files().setWritablePath(root.file("top.txt") + "/data");
    LogCapture log;
    EXPECT_EQ(files().getWritablePath(), root.file("top.txt") + "/data/");
    EXPECT_EQ(log.countPrefix("error! file utils: cannot create the writable directory"), 1u);
}

TEST_F(FileUtilsTest, ReadsWholeFilesAndReportsMissingOnes) {
    // The length is given because the bytes contain NULs; without it the string would end after
    // the first four. The CR and LF would reveal any line-end translation.
    const std::string binary("\x89PNG\0\r\n\x1a\0\xff", 10);
    write("res/blob.bin", binary);
    files().addSearchPath("res");
    EXPECT_EQ(files().getStringFromFile("blob.bin"), binary);
    EXPECT_EQ(files().getDataFromFile("blob.bin"), std::vector<uint8_t>(binary.begin(), binary.end()));
    EXPECT_EQ(files().getStringFromFile(root.file("top.txt")), "root");
    LogCapture log;
    // A missing file yields the same empty value as an empty file, so the error line is what tells
    // the two apart.
    EXPECT_EQ(files().getStringFromFile("missing.txt"), "");
    EXPECT_TRUE(files().getDataFromFile("missing.bin").empty());
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"error! file utils: missing.txt not found",
                                                     "error! file utils: missing.bin not found"}));
}

TEST_F(FileUtilsTest, RemovesFilesAndReportsFailure) {
    EXPECT_TRUE(files().removeFile(root.file("top.txt")));
    EXPECT_FALSE(std::filesystem::exists(root.file("top.txt")));
    LogCapture log;
    // The file is already gone, so a second removal counts as a failure and is logged.
    EXPECT_FALSE(files().removeFile(root.file("top.txt")));
    EXPECT_EQ(log.countPrefix("error! file utils: cannot remove " + root.file("top.txt")), 1u);
}

TEST_F(FileUtilsTest, PropertyListsRoundTripThroughMapsAndVectors) {
    files().addSearchPath("words");
    const VariantMap catalogue{
        {"modes", VariantVector{VariantMap{{"levels", VariantVector{}}, {"paths", "0,1"}}}}};
    const VariantVector list{"一", 2, true};
    // Written by absolute path, then read by bare name through the words search path, which covers
    // name lookup as well as the format.
    ASSERT_TRUE(files().writeToFile(catalogue, root.file("words/WordsItems.plist")));
    ASSERT_TRUE(files().writeValueVectorToFile(list, root.file("words/list.plist")));
    EXPECT_EQ(files().getValueMapFromFile("WordsItems.plist"), catalogue);
    EXPECT_EQ(files().getValueVectorFromFile("list.plist"), list);
    EXPECT_EQ(files().getValueMapFromFile(root.file("words/WordsItems.plist")), catalogue);
    ASSERT_TRUE(files().writeStringToFile("plain", root.file("plain.txt")));
    EXPECT_EQ(files().getStringFromFile("plain.txt"), "plain");
}

TEST_F(FileUtilsTest, PropertyListsOfTheWrongShapeGiveEmptyValuesAndOneLine) {
    files().addSearchPath("words");
    ASSERT_TRUE(files().writeValueVectorToFile({1, 2}, root.file("words/list.plist")));
    ASSERT_TRUE(files().writeToFile({{"a", 1}}, root.file("words/map.plist")));
    write("words/broken.plist", "<plist><dict><key>a</key>");
    // In expectedLine, %s stands for the full path of the file. The missing-file lines carry the
    // bare name, as there is no resolved path, and are warnings rather than errors.
    const struct {
        const char* name;
        bool asMap;
        const char* expectedLine;
    } cases[] = {
        {"list.plist", true, "error! file utils: %s holds a vector, not a dictionary"},
        {"map.plist", false, "error! file utils: %s holds a map, not an array"},
        {"broken.plist", true, "error! plist: cannot read %s: "},
        {"missing.plist", true, "warning! file utils: missing.plist not found"},
        {"missing.plist", false, "warning! file utils: missing.plist not found"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        if (c.asMap)
            EXPECT_TRUE(files().getValueMapFromFile(c.name).empty());
        else
            EXPECT_TRUE(files().getValueVectorFromFile(c.name).empty());
        // An assertion rather than an expectation, because the code below indexes the first line.
        ASSERT_EQ(log.lines().size(), 1u);
        std::string expected = c.expectedLine;
        if (auto at = expected.find("%s"); at != std::string::npos)
            expected.replace(at, 2, root.str() + "words/" + c.name);
        // Compares only the beginning, since the line for broken.plist goes on with the parser's
        // reason.
        EXPECT_EQ(log.lines()[0].substr(0, expected.size()), expected);
    }
}

TEST_F(FileUtilsTest, WritesReportFailure) {
    LogCapture log;
    // Neither write creates the missing folder; each returns false and adds one error line, which
    // makes two.
    EXPECT_FALSE(files().writeToFile({{"a", 1}}, root.file("no-dir/a.plist")));
    EXPECT_FALSE(files().writeStringToFile("x", root.file("no-dir/a.txt")));
    EXPECT_EQ(log.countPrefix("error!"), 2u);
}

}  // namespace
