#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "tests/support/TempDir.h"
#include "tests/support/TextFiles.h"

namespace {

using testing_support::readFile;

// Runs a hosting program of tests/java/hosted under -Xcheck:jni with the library, a new data directory and
// the arguments; checks that it passed, with nothing from -Xcheck:jni or the game's error log.
void runHosted(const std::string& mainClass, const std::string& passed, testing_support::TempDir& dir,
               const std::string& arguments = "", const std::string& expectedError = "") {
    const std::string data = dir.file("data");
    const std::string out = dir.file("out.txt");
    const std::string command = std::string("cd '" TEST_SOURCE_DIR "' && mkdir -p '") + data +
                                "' && '" JAVA_EXECUTABLE "' -Xcheck:jni -cp '" TEST_JAVA_PART_JAR
                                ":" TEST_JAVA_DIR "/hosted.jar' com.tanglefox.words.hosted." +
                                mainClass + " '" NATIVE_LIBRARY "' '" + data + "' " + arguments + " >'" +
                                out + "' 2>&1";
    const int status = std::system(command.c_str());
    const std::string output = readFile(out);
    EXPECT_EQ(status, 0) << output;
    EXPECT_NE(output.find(passed), std::string::npos) << output;
    EXPECT_EQ(output.find("WARNING"), std::string::npos) << "-Xcheck:jni reports nothing\n" << output;
    if (expectedError.empty())
        EXPECT_EQ(output.find("error!"), std::string::npos) << output;
    else
        EXPECT_NE(output.find(expectedError), std::string::npos) << output;
}

// Java loads the native library and plays the shop through it (tests/java/hosted), under -Xcheck:jni.
TEST(HostedShop, JavaBuysCoinsThroughTheNativeLibrary) {
    testing_support::TempDir dir;
    runHosted("HostedShop", "hosted shop: passed", dir);
}

TEST(HostedShop, ADataDirectoryPathWithANulIsRefused) {
    testing_support::TempDir dir;
    runHosted("HostedBadPath", "hosted bad path: passed", dir, "",
              "error! host: the data directory path holds a NUL character");
}

const rapidjson::Value* findNode(const rapidjson::Value& node, const char* type) {
    if (std::string(node["type"].GetString()) == type) return &node;
    for (const rapidjson::Value& child : node["children"].GetArray())
        if (const rapidjson::Value* found = findNode(child, type)) return found;
    return nullptr;
}

const rapidjson::Value* findTagged(const rapidjson::Value& node, int tag) {
    if (node["tag"].GetInt() == tag && std::string(node["type"].GetString()) == "MenuItemImage") return &node;
    for (const rapidjson::Value& child : node["children"].GetArray())
        if (const rapidjson::Value* found = findTagged(child, tag)) return found;
    return nullptr;
}

// The text of the game layer's coin label, the label beside the coin button (10 points to its right) in the
// layer's bottom bar, read from a scene dump; "(none)" when there is none.
std::string coinLabelText(const std::string& json) {
    rapidjson::Document dump;
    dump.Parse(json.c_str());
    if (dump.HasParseError() || !dump["scene"].IsObject()) return "(no scene)";
    const rapidjson::Value* layer = findNode(dump["scene"], "GameLayer");
    const rapidjson::Value* bar = layer ? findNode(*layer, "BottomBar") : nullptr;
    const rapidjson::Value* coin = bar ? findTagged(*bar, 11) : nullptr;
    if (!coin) return "(none)";
    const float x = coin->operator[]("position")[0].GetFloat() + 10;
    const float y = coin->operator[]("position")[1].GetFloat();
    for (const rapidjson::Value& child : (*bar)["children"].GetArray())
        if (std::string(child["type"].GetString()) == "Label" &&
            std::abs(child["position"][0].GetFloat() - x) < 0.5f &&
            std::abs(child["position"][1].GetFloat() - y) < 0.5f)
            return child["text"].GetString();
    return "(none)";
}

// The shop opened from the game screen by touches, a purchase answered by Java's SendInfo: the bar's balance
// shows the coins and the shop has closed, in the scene Java reads through the host's dump.
TEST(HostedShop, JavaBuysCoinsInTheShopOfTheGameScreenWhichRefreshesTheBar) {
    testing_support::TempDir dir;
    runHosted("HostedGameShop", "hosted game shop: passed", dir, "'" + dir.str() + "'");

    const std::string shop = readFile(dir.file("shop.json"));
    EXPECT_EQ(coinLabelText(shop), "0") << shop;
    rapidjson::Document open;
    open.Parse(shop.c_str());
    ASSERT_FALSE(open.HasParseError());
    const rapidjson::Value* layer = findNode(open["scene"], "GameLayer");
    ASSERT_NE(layer, nullptr);
    ASSERT_NE(findNode(*layer, "BuybgLayer"), nullptr) << "the shop is a child of the game layer";

    const std::string bought = readFile(dir.file("bought.json"));
    EXPECT_EQ(coinLabelText(bought), "100") << bought;
    rapidjson::Document after;
    after.Parse(bought.c_str());
    ASSERT_FALSE(after.HasParseError());
    EXPECT_EQ(findNode(after["scene"], "BuybgLayer"), nullptr);
    EXPECT_NE(findNode(after["scene"], "GameLayer"), nullptr) << "still in the game";
}

}  // namespace
