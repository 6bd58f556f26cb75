/*
 * Feeds command lines to the parser behind standardFlags() and checks the PlayerOptions it fills
 * or the error text it gives. Each test goes through parse(), which adds the program name. Most
 * flags are checked as fields of the options, but --date is checked through engine::WallClock,
 * state that outlives the options object.
 */
#include "programs/player/Options.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/base/WallClock.h"

namespace player {
namespace {

// Takes `args` by value, so putting the program name in front changes a copy: in the table test
// c.args[0] is still the flag when a failure is printed.
bool parse(std::vector<const char*> args, PlayerOptions& options, std::string& error) {
    args.insert(args.begin(), "player");
    return standardFlags().parse(static_cast<int>(args.size()), args.data(), options, error);
}

TEST(OptionsTest, ReadsEveryFlagInBothSpellings) {
    PlayerOptions options;
    std::string error;
    ASSERT_TRUE(
        parse({"--headless", "--script", "s.txt", "--seed=42", "--lang", "zh", "--data-dir", "/tmp/d",
               "--size", "750x1334", "--date", "2024-05-01", "--gallery", "--verbose", "--log=run.log"},
              options, error))
        << error;
    EXPECT_TRUE(options.headless);
    EXPECT_TRUE(options.gallery);
    EXPECT_TRUE(options.verbose);
    EXPECT_EQ(options.logFile, "run.log");
    EXPECT_EQ(options.scriptFile, "s.txt");
    EXPECT_EQ(options.seed, 42u);
    EXPECT_EQ(options.language, "zh");
    EXPECT_EQ(options.dataDir, "/tmp/d");
    EXPECT_EQ(options.screenWidth, 750);
    EXPECT_EQ(options.screenHeight, 1334);
    // The date is read back from the clock, so clearDate() must follow, or 2024-05-01 would stay
    // set for later tests in this process.
    const engine::LocalTime today = engine::WallClock::now();
    EXPECT_EQ(today.year, 2024);
    EXPECT_EQ(today.month, 5);
    EXPECT_EQ(today.day, 1);
    engine::WallClock::clearDate();
}

TEST(OptionsTest, BadFlagsAreNamed) {
    // A flag without a value and one with an empty value give different errors, as "--log" and
    // "--log=" show. "0x100" is a width of 0, and "2024-02-30" is well formed but names no day.
    const struct {
        std::vector<const char*> args;
        const char* message;
    } cases[] = {
        {{"--fast"}, "unknown option \"--fast\""},
        {{"headless"}, "unknown option \"headless\""},
        {{"--script"}, "--script needs a value"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--seed", "-1"}, "--seed: \"-1\" is no unsigned integer"},
        {{"--lang", "fr"}, "--lang: the language is zh, zh-Hant or en"},
        {{"--size", "640"}, "--size: the size is WIDTHxHEIGHT"},
        {{"--size", "0x100"}, "--size: the size is WIDTHxHEIGHT"},
        {{"--size", "10x10x10"}, "--size: the size is WIDTHxHEIGHT"},
        {{"--date", "2024-02-30"}, "--date: \"2024-02-30\" is no date"},
        {{"--data-dir="}, "--data-dir: the directory is empty"},
        {{"--log"}, "--log needs a value"},
        {{"--log="}, "--log: the file name is empty"},
    };
    for (const auto& c : cases) {
        PlayerOptions options;
        std::string error;
        EXPECT_FALSE(parse(c.args, options, error)) << c.args[0];
        EXPECT_NE(error.find(c.message), std::string::npos) << c.args[0] << " gave: " << error;
    }
}

TEST(OptionsTest, ServiceHostIsHostAndPort) {
    PlayerOptions options;
    std::string error;
    ASSERT_TRUE(parse({"--service-host", "127.0.0.1:8081"}, options, error)) << error;
    EXPECT_EQ(options.serviceHost, "127.0.0.1:8081");
    // Port 0 and 70000 lie outside 1 to 65535; the others lack a part or add a path or user name.
    for (const char* bad : {"localhost", ":80", "host:0", "host:70000", "host:80/x", "a@host:80", "host:"}) {
        EXPECT_FALSE(parse({"--service-host", bad}, options, error)) << bad;
        EXPECT_NE(error.find("--service-host: the service is HOST:PORT"), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace player
