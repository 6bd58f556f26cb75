/*
 * Checks the texts built from the app version and the bundle id, and the lookup of an index or
 * colour by game mode. Version texts are steered by an override that is set before the calls and
 * emptied afterwards. Where a lookup can fail, the captured log is compared along with the result.
 */
#include "util/Identifiers.h"

#include <gtest/gtest.h>

#include <regex>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/platform/AppVersion.h"
#include "util/Constant.h"

namespace {

TEST(Identifiers, VersionTexts) {
    engine::setAppVersionOverride("1.2.3");
    EXPECT_EQ(game::appVersion_c(), "1.2.3");
    // The first dot stays and the later ones go: "1" + "." + "2" + "3".
    EXPECT_EQ(game::versionString_c(), "1.23");
    // The version is appended with its dots to 4093715562, with nothing in between.
    EXPECT_EQ(game::cdFromAidVersion_c(), "40937155621.2.3");
    engine::setAppVersionOverride("");
    EXPECT_FALSE(game::appVersion_c().empty());
}

TEST(Identifiers, AddBundleIdOnlyWhenMissing) {
    engine::LogCapture capture;
    std::string id = ".pack1";
    EXPECT_EQ(game::addBunldeId(id), "com.tanglefox.words.pack1");
    // The argument itself is changed, so the second call finds the id already there, logs "found!"
    // and adds nothing.
    EXPECT_EQ(id, "com.tanglefox.words.pack1");
    EXPECT_TRUE(capture.lines().empty());
    EXPECT_EQ(game::addBunldeId(id), "com.tanglefox.words.pack1");
    EXPECT_EQ(capture.lines(), std::vector<std::string>{"found!"});
    EXPECT_EQ(game::bundleId_c().size(), 19u);
}

TEST(Identifiers, UniqueIdentifierDrawsAFreshNumberEachCall) {
    engine::Random::shared().seed(1);
    const std::string first = game::uniqueIndentifier_c();
    const std::string second = game::uniqueIndentifier_c();
    const std::regex shape(R"(com\.tanglefox\.words\.4093715562\.(\d+))");
    std::smatch match;
    ASSERT_TRUE(std::regex_match(first, match, shape)) << first;
    // The suffix must stay below 2^31; reading it as a double lets a larger number fail the
    // comparison.
    EXPECT_LT(std::stod(match[1]), 2147483648.0);
    EXPECT_NE(first, second);
}

TEST(Constant, ModeIndexAndColour) {
    engine::LogCapture capture;
    EXPECT_EQ(game::Constant::getIndexByGameMode(game::GameModeNovice), 0);
    EXPECT_EQ(game::Constant::getIndexByGameMode(game::GameModeUltimatePK), 5);
    EXPECT_TRUE(capture.lines().empty());
    for (int bad : {0, 6, 13}) {
        capture.clear();
        EXPECT_EQ(game::Constant::getIndexByGameMode(static_cast<game::GameMode>(bad)), -1);
        EXPECT_EQ(capture.lines(),
                  (std::vector<std::string>{"error! game mode is wrong!", "error! index is not exist!"}));
    }
    // The colour lookup logs one line for a bad mode, where the index lookup logs two, and falls
    // back to opaque yellow.
    capture.clear();
    EXPECT_EQ(game::Constant::getColorForGameMode(static_cast<game::GameMode>(6)),
              engine::ColorF(1, 1, 0, 1));
    EXPECT_EQ(capture.lines(), std::vector<std::string>{"error! game mode is wrong!"});
    const engine::ColorF crazy = game::Constant::getColorForGameMode(game::GameModeCrazy);
    EXPECT_FLOAT_EQ(crazy.r, 0.8f);
    EXPECT_FLOAT_EQ(crazy.g, 0.8f);
    EXPECT_FLOAT_EQ(crazy.b, 0.0f);
    EXPECT_FLOAT_EQ(crazy.a, 1.0f);
}

}  // namespace
