/*
 * Checks the text and picture lookup of LocalizeUtils, and the string tables it reads. The fixture
 * points the file lookup at the real resources, and start() makes a new instance for a chosen
 * language, which localized() and localizeFileImage() then use. The StringTablesTest cases skip
 * that instance and read the plist files directly, holding them to the key list, the expected
 * placeholders and each other. A text added to or removed from a table therefore needs the same
 * change in kKeys and in the other tables.
 */
#include "util/LocalizeUtils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "app/ProgramState.h"
#include "engine/base/Log.h"
#include "engine/platform/Language.h"
#include "engine/scene/Utf8.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/PropertyList.h"
#include "tests/support/TempDir.h"
#include "util/TextFormat.h"

namespace game {
namespace {

using engine::Language;

// Every key the screens, dialogs and native callbacks look up.
const std::set<std::string> kKeys = {
    "Play",
    "Daily puzzle",
    "Shop",
    "Setting",  // main menu
    "Novice",
    "Arcade",
    "Challenge",
    "Brain Burning",
    "Crazy",
    "Ultimate PK",  // modes
    "Level",
    "Begin",
    "Infinitely Levels",  // level list
    "Sound",
    "On",
    "Off",
    "Share",
    "Rate It",
    "Exit",
    "share title",
    "share text",  // settings
    "Hint",
    "One Hint",
    "cost coins",
    "Account Left",
    "Coins",
    "Buy",
    "Cancel",     // bottom bar
    "set costs",  // the mode strip's picture sets
    "View Videos for Free Coins",
    "Got Lots of Coins",
    "ok",  //
    "You Got",
    "Intelligence",
    "Your Intelligence",
    "Time Out",
    "Challenge Failed",  // result screens
    "You Lost",          //
    "View Videos",
    "No Videos today",  // pause menu
    "received coins",
    "received",  // purchases, videos
    "Idioms",
    "Idioms of this level",
    "no English gloss",
    "No idiom found",  // idiom card of the result screens
    "colon",
    "exclamation",  // the punctuation joined to texts ("Your IQ: 0", "时间到！")
    "Notebook",
    "Notebook empty",      // notebook of idioms found
    "Progress not saved",  // a save that failed during play
};

class LocalizeUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetProgramState();
        useResources(TEST_SOURCE_DIR "/resources");
    }
    void TearDown() override { resetProgramState(); }

    // Points the shared file lookup at one root, replacing what an earlier call set up. Names are
    // searched for under "res" and "common", so a test with a root of its own has to put its
    // tables in one of these folders.
    static void useResources(const std::string& root) {
        engine::FileUtils& files = engine::FileUtils::getInstance();
        files.reset();
        files.setResourceRoot(root);
        files.addSearchPath("res");
        files.addSearchPath("common");
    }

    static LocalizeUtils* start(Language language) {
        // The language is read when the instance is created, so the old instance has to go and the
        // override has to be set before getInstance() is called. Pointers from an earlier start()
        // must not be used afterwards.
        LocalizeUtils::destroyInstance();
        engine::setLanguageOverride(language);
        return LocalizeUtils::getInstance();
    }
};

TEST_F(LocalizeUtilsTest, TextsComeFromTheTableOfTheDeviceLanguage) {
    LocalizeUtils* utils = start(Language::Chinese);
    ASSERT_NE(utils, nullptr);
    EXPECT_EQ(utils->localizeFile(), "cn.plist");
    EXPECT_EQ(localized("Play"), "开始游戏");
    EXPECT_EQ(localized("Coins"), "金币");

    utils = start(Language::English);
    EXPECT_EQ(utils->localizeFile(), "en.plist");
    EXPECT_EQ(localized("Setting"), "Settings");
    EXPECT_EQ(localized("ok"), "OK");

    LocalizeUtils::destroyInstance();
    // start() takes a language without a script, so the Traditional case repeats its steps by hand
    // with a full locale.
    engine::setLocaleOverride(engine::Locale{Language::Chinese, engine::Script::Traditional});
    utils = LocalizeUtils::getInstance();
    EXPECT_TRUE(utils->isTraditional());
    EXPECT_EQ(utils->localizeFile(), "tw.plist");
    EXPECT_EQ(localized("Play"), "開始遊戲");
    EXPECT_EQ(localized("Coins"), "金幣");
    // Pictures have no Traditional versions.
    EXPECT_EQ(utils->localizeFileImage("abc.png"), "abc.png");
}

TEST_F(LocalizeUtilsTest, MissingOrEmptyTextGivesTheKey) {
    LocalizeUtils* utils = start(Language::English);
    EXPECT_EQ(localized("No such key"), "No such key");
    // The lookup leaves the key behind with an empty text, which still reads as the key.
    ASSERT_NE(utils->table().find("No such key"), nullptr);
    EXPECT_EQ(utils->table().get("No such key").asString(), "");
    EXPECT_EQ(localized("No such key"), "No such key");
}

TEST_F(LocalizeUtilsTest, LanguageIsFixedAtCreation) {
    start(Language::Chinese);
    // The override changes while the instance lives on. Texts and picture names both stay Chinese
    // until a new instance is made.
    engine::setLanguageOverride(Language::English);
    EXPECT_EQ(localized("Play"), "开始游戏");
    EXPECT_EQ(localizeFileImage("abc.png"), "abc.png");
}

TEST_F(LocalizeUtilsTest, PictureNamesFollowTheLanguage) {
    // The name is split at its dots and the first two pieces are kept: "a.b.png" gives "a_en.b" in
    // English and "a.b" in Chinese. A name without a dot, such as "combo_1", gets ".png". English
    // puts "_en" after the first piece.
    const struct {
        Language language;
        const char* name;
        const char* expected;
    } cases[] = {
        {Language::English, "abc.png", "abc_en.png"},  {Language::English, "combo_1", "combo_1_en.png"},
        {Language::English, "a.b.png", "a_en.b"},      {Language::Chinese, "abc.png", "abc.png"},
        {Language::Chinese, "combo_1", "combo_1.png"}, {Language::Chinese, "a.b.png", "a.b"},
    };
    for (const auto& c : cases) {
        start(c.language);
        // Capturing starts after start(), so the one expected line is the lookup's own and nothing
        // logged during creation counts.
        engine::LogCapture log;
        EXPECT_EQ(localizeFileImage(c.name), c.expected) << c.name;
        EXPECT_EQ(log.lines(), std::vector<std::string>{std::string("file:") + c.expected});
    }
}

TEST_F(LocalizeUtilsTest, MissingEnglishTableMakesEveryTextItsKey) {
    testing_support::TempDir root;
    std::filesystem::create_directories(root.path() / "common");
    // The temporary root gets the Chinese table alone, which leaves English without a file.
    std::filesystem::copy_file(TEST_SOURCE_DIR "/resources/common/cn.plist",
                               root.path() / "common" / "cn.plist");
    useResources(root.str());

    start(Language::English);
    EXPECT_EQ(localized("Play"), "Play");
    EXPECT_EQ(localized("received coins"), "received coins");
    // Chinese still finds its text under the same root, which shows that the keys returned above
    // come from the missing English table and not from a badly set up root.
    start(Language::Chinese);
    EXPECT_EQ(localized("Play"), "开始游戏");
}

// The conversions of a text, in order: "%d%s" gives {"%d", "%s"}.
std::vector<std::string> conversions(const std::string& text) {
    std::vector<std::string> found;
    // A percent sign, then any run of characters that are neither letters nor percent signs, then
    // one letter or percent sign. "%02d" is one match, and "%%" counts as a match too, so a text
    // expected to have no conversions cannot hold an escaped percent sign.
    const std::regex placeholder("%[^a-zA-Z%]*[a-zA-Z%]");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), placeholder); it != std::sregex_iterator();
         ++it)
        found.push_back(it->str());
    return found;
}

TEST(StringTablesTest, EveryTableHoldsEveryKeyWithTheRightPlaceholders) {
    for (const char* file : {"cn.plist", "tw.plist", "en.plist"}) {
        SCOPED_TRACE(file);
        const engine::Variant root =
            engine::plist::readFile(std::string(TEST_SOURCE_DIR "/resources/common/") + file);
        ASSERT_TRUE(root.isMap());
        const engine::VariantMap& table = root.asMap();
        std::set<std::string> keys;
        for (const auto& [key, value] : table) {
            keys.insert(key);
            EXPECT_TRUE(value.isText()) << key;
            EXPECT_FALSE(value.asString().empty()) << key;
        }
        // Comparing the sets works both ways: a key missing from the table fails, and so does one
        // that kKeys does not list.
        EXPECT_EQ(keys, kKeys);
        // Chinese texts take full-width punctuation; English ones a blank after the colon.
        for (const auto& [key, value] : table) {
            // Leaves the loop at the first entry for the other tables. The Traditional one is
            // covered by the conversion test below, which requires its punctuation to equal the
            // Chinese.
            if (std::string(file) != "cn.plist") break;
            EXPECT_EQ(value.asString().find_first_of("!:?,;"), std::string::npos) << key;
        }
        if (std::string(file) == "en.plist") {
            EXPECT_EQ(table.get("colon").asString(), ": ");
        }

        // Formats: the coin count and the "Coins" text; the hint cost (after "One Hint"); the daily prize; a
        // picture set's cost.
        EXPECT_EQ(conversions(table.get("received coins").asString()),
                  (std::vector<std::string>{"%d", "%s"}));
        // The two texts are joined before formatting, so they are checked as one format: a single
        // "%d" between them, in whichever half it stands.
        EXPECT_EQ(conversions(table.get("One Hint").asString() + table.get("cost coins").asString()),
                  std::vector<std::string>{"%d"});
        EXPECT_EQ(conversions(table.get("Got Lots of Coins").asString()), std::vector<std::string>{"%d"});
        EXPECT_EQ(conversions(table.get("set costs").asString()), std::vector<std::string>{"%d"});
        for (const auto& [key, value] : table) {
            // Texts outside these four must hold no conversion. A new format text has to be added
            // here and given its own check above.
            if (key != "received coins" && key != "cost coins" && key != "Got Lots of Coins" &&
                key != "set costs") {
                EXPECT_TRUE(conversions(value.asString()).empty()) << key;
            }
        }
    }
}

// The Traditional table is the Chinese one converted (derive_traditional.py): the same keys, each text as
// long as its Chinese text and with the same placeholders and marks. One left behind by an edit of cn.plist
// fails here.
TEST(StringTablesTest, TheTraditionalTableIsTheChineseOneConverted) {
    const engine::VariantMap cn =
        engine::plist::readFile(TEST_SOURCE_DIR "/resources/common/cn.plist").asMap();
    const engine::VariantMap tw =
        engine::plist::readFile(TEST_SOURCE_DIR "/resources/common/tw.plist").asMap();
    ASSERT_EQ(cn.size(), tw.size());
    for (const auto& [key, text] : cn) {
        // Decoded to code points, so that lengths and positions count characters rather than UTF-8
        // bytes.
        const std::u32string simplified = engine::decodeUtf8(text.asString());
        const std::u32string traditional = engine::decodeUtf8(tw.get(key).asString());
        // Stops the test on a difference in length, which also keeps the index below within both
        // strings.
        ASSERT_EQ(simplified.size(), traditional.size()) << key;
        for (size_t i = 0; i < simplified.size(); ++i) {
            // 0x4E00 to 0x9FFF is the main block of Chinese characters, where the two scripts may
            // differ. Anything outside it, such as digits, placeholders and punctuation, must be
            // identical at the same position.
            if (simplified[i] < 0x4E00 || simplified[i] > 0x9FFF) {
                EXPECT_EQ(simplified[i], traditional[i]) << key;
            }
        }
    }
}

TEST_F(LocalizeUtilsTest, FormatTextsReadNaturally) {
    start(Language::English);
    EXPECT_EQ(formatText(localized("received coins"), {60, localized("Coins")}),
              "Thank you! You received 60 Coins");
    // "Coins" is appended after formatting here, so 60 is the sole argument; in "received coins"
    // above it fills the "%s" instead.
    EXPECT_EQ(formatText(localized("One Hint") + localized("cost coins"), {60}) + localized("Coins"),
              "One hint costs 60 Coins");
    // The pieces are joined without adding blanks, so the blanks in "60 Coins received" have to
    // come from the table's texts.
    EXPECT_EQ("60" + localized("Coins") + localized("received"), "60 Coins received");
    start(Language::Chinese);
    EXPECT_EQ(formatText(localized("received coins"), {60, localized("Coins")}), "购买成功，获得60金币");
    // "Begin" and "Level" stand on either side of the number, giving "第5关" for level 5.
    EXPECT_EQ(localized("Begin") + "5" + localized("Level"), "第5关");
}

}  // namespace
}  // namespace game
