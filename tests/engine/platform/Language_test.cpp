/*
 * Checks how the device language and script are derived from the process environment, and how an
 * override replaces that result. Each test that reads the environment holds a LocaleEnvironment,
 * which saves the variables, lets the test write its own values and restores the old ones on
 * destruction. Environment and override are process-wide state, so the helper also clears the
 * override, and a failed expectation in one test cannot colour the next.
 */
#include "engine/platform/Language.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

using engine::Language;

// Sets the three locale variables for one test and puts the previous values back afterwards.
class LocaleEnvironment {
public:
    LocaleEnvironment() {
        for (size_t i = 0; i < 3; ++i) {
            // The pointer from getenv may stop being valid once setenv runs, so the text is
            // copied. A variable that was not set stays nullopt.
            const char* value = std::getenv(kNames[i]);
            if (value) saved_[i] = value;
        }
    }
    // Runs at the end of the test even when an ASSERT returns early. A variable that was set but
    // empty comes back unset, because set() treats both alike.
    ~LocaleEnvironment() {
        for (size_t i = 0; i < 3; ++i)
            set(kNames[i], saved_[i]);
        engine::setLanguageOverride(std::nullopt);
    }
    // Writes all three variables on each call, so nothing from an earlier table row remains. An
    // empty string unsets the variable.
    void apply(const char* all, const char* messages, const char* lang) {
        set("LC_ALL", std::string(all));
        set("LC_MESSAGES", std::string(messages));
        set("LANG", std::string(lang));
    }

private:
    static void set(const char* name, const std::optional<std::string>& value) {
        if (value && !value->empty()) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
    static constexpr const char* kNames[3] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::optional<std::string> saved_[3];
};

// The first non-empty variable in the order LC_ALL, LC_MESSAGES, LANG decides alone. With LC_ALL=C
// and LANG=zh_CN.UTF-8 the answer is English: "C" is not Chinese, yet the search does not go on to
// LANG.
TEST(Language, ComesFromTheFirstLocaleVariableSet) {
    struct Case {
        const char* all;
        const char* messages;
        const char* lang;
        Language expected;
    };
    const Case cases[] = {
        {"", "", "", Language::English},
        {"", "", "zh_CN.UTF-8", Language::Chinese},
        {"", "", "zh", Language::Chinese},
        {"", "", "ZH_tw", Language::Chinese},
        {"", "", "en_US.UTF-8", Language::English},
        {"", "", "fr_FR.UTF-8", Language::English},
        {"", "", "z", Language::English},
        {"", "zh_TW.UTF-8", "en_US.UTF-8", Language::Chinese},
        {"", "en_GB.UTF-8", "zh_CN.UTF-8", Language::English},
        {"zh_CN.UTF-8", "en_US.UTF-8", "en_US.UTF-8", Language::Chinese},
        {"C", "", "zh_CN.UTF-8", Language::English},
    };
    LocaleEnvironment environment;
    for (const Case& item : cases) {
        environment.apply(item.all, item.messages, item.lang);
        EXPECT_EQ(engine::deviceLanguage(), item.expected)
            << "LC_ALL=" << item.all << " LC_MESSAGES=" << item.messages << " LANG=" << item.lang;
    }
}

// A script tag outranks the region: zh_Hant_CN is traditional and zh-Hans-HK simplified. Without
// one, TW, HK and MO mean traditional. What follows "@" does not count as a region, and en_TW
// keeps the Simplified script because the region matters for Chinese alone.
TEST(Language, ChineseIsTraditionalForItsScriptOrRegion) {
    struct Case {
        const char* lang;
        engine::Locale expected;
    };
    const engine::Locale simplified{Language::Chinese, engine::Script::Simplified};
    const engine::Locale traditional{Language::Chinese, engine::Script::Traditional};
    const Case cases[] = {
        {"zh_CN.UTF-8", simplified},
        {"zh", simplified},
        {"zh_TW.UTF-8", traditional},
        {"zh_HK", traditional},
        {"zh-MO", traditional},
        {"zh-Hant", traditional},
        {"zh_Hant_CN.UTF-8", traditional},
        {"zh-Hans-HK", simplified},
        {"ZH_tw", traditional},
        {"zh_SG.UTF-8", simplified},
        {"zh_CN.UTF-8@TW", simplified},
        {"en_TW.UTF-8", {Language::English, engine::Script::Simplified}},
    };
    LocaleEnvironment environment;
    for (const Case& item : cases) {
        environment.apply("", "", item.lang);
        EXPECT_EQ(engine::deviceLocale(), item.expected) << "LANG=" << item.lang;
    }
}

TEST(Language, FlagOverridesTheEnvironmentUntilCleared) {
    LocaleEnvironment environment;
    environment.apply("", "", "en_US.UTF-8");
    engine::setLocaleOverride(engine::localeFromCode("zh"));
    EXPECT_EQ(engine::deviceLanguage(), Language::Chinese);
    EXPECT_EQ(engine::deviceScript(), engine::Script::Simplified);

    engine::setLocaleOverride(engine::localeFromCode("zh-Hant"));
    EXPECT_EQ(engine::deviceLanguage(), Language::Chinese);
    EXPECT_EQ(engine::deviceScript(), engine::Script::Traditional);

    // The environment now says traditional Chinese while the override says English, so the next
    // check passes only if the override wins.
    environment.apply("zh_TW.UTF-8", "", "");
    engine::setLocaleOverride(engine::localeFromCode("en"));
    EXPECT_EQ(engine::deviceLanguage(), Language::English);

    // Overriding the language alone does not borrow the script from the environment: LC_ALL is
    // still zh_TW, yet the script is Simplified.
    engine::setLanguageOverride(Language::Chinese);
    EXPECT_EQ(engine::deviceScript(), engine::Script::Simplified);

    // Clearing through the locale setter also ends an override made through the language setter.
    // The script then follows LC_ALL=zh_TW.UTF-8 again.
    engine::setLocaleOverride(std::nullopt);
    EXPECT_EQ(engine::deviceScript(), engine::Script::Traditional);
}

// Codes match as a whole and without regard to case. A Locale built from Chinese alone has the
// Simplified script, which is what "zh" means.
TEST(Language, FlagValues) {
    const engine::Locale traditional{Language::Chinese, engine::Script::Traditional};
    EXPECT_EQ(engine::localeFromCode("zh"), engine::Locale{Language::Chinese});
    EXPECT_EQ(engine::localeFromCode("ZH"), engine::Locale{Language::Chinese});
    EXPECT_EQ(engine::localeFromCode("zh-Hant"), traditional);
    EXPECT_EQ(engine::localeFromCode("ZH-HANT"), traditional);
    EXPECT_EQ(engine::localeFromCode("en"), engine::Locale{Language::English});
    EXPECT_EQ(engine::localeFromCode("En"), engine::Locale{Language::English});
    // Forms that are valid in the environment are refused here, such as zh_CN, zh-TW and zh-Hans.
    // A prefix match is not enough either: "e" and "zhx" give nullopt.
    for (const char* bad : {"", "cn", "zh_CN", "english", "e", "zhx", "zh-TW", "zh_Hant", "zh-Hans"})
        EXPECT_EQ(engine::localeFromCode(bad), std::nullopt) << bad;
}

}  // namespace
