/*
 * Checks that the device language follows the locale variables of the environment and that an
 * override beats them until it is cleared. Environment and override both belong to the whole
 * process, so tests that change them hold a LocaleEnvironment, which restores the variables and
 * clears the override when it goes out of scope.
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
            const char* value = std::getenv(kNames[i]);
            // A variable that is not set leaves its entry without a value, and the destructor then
            // unsets it again.
            if (value) saved_[i] = value;
        }
    }
    ~LocaleEnvironment() {
        for (size_t i = 0; i < 3; ++i)
            set(kNames[i], saved_[i]);
        // Clears the override as well, so that a failed check in the middle of a test cannot leave
        // it in place for the next one.
        engine::setLanguageOverride(std::nullopt);
    }
    void apply(const char* all, const char* messages, const char* lang) {
        set("LC_ALL", std::string(all));
        set("LC_MESSAGES", std::string(messages));
        set("LANG", std::string(lang));
    }

private:
    static void set(const char* name, const std::optional<std::string>& value) {
        // Empty text unsets the variable, so a table row can write "" for one that is absent.
        if (value && !value->empty()) {
            // The 1 asks setenv to overwrite an existing value. It copies the text, so the
            // temporary strings made in apply may go afterwards.
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
    // saved_ uses the same indexes, so the two arrays must stay in step.
    static constexpr const char* kNames[3] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::optional<std::string> saved_[3];
};

TEST(Language, ComesFromTheFirstLocaleVariableSet) {
    struct Case {
        const char* all;
        const char* messages;
        const char* lang;
        Language expected;
    };
    // The first variable that is set decides alone, in the order LC_ALL, LC_MESSAGES, LANG:
    // "en_GB.UTF-8" in LC_MESSAGES gives English although LANG is Chinese, and so does "C" in
    // LC_ALL. Values that do not mean Chinese fall back to English.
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
        // Writes or unsets all three variables, so no row inherits anything from the one before.
        environment.apply(item.all, item.messages, item.lang);
        EXPECT_EQ(engine::deviceLanguage(), item.expected)
            << "LC_ALL=" << item.all << " LC_MESSAGES=" << item.messages << " LANG=" << item.lang;
    }
}

TEST(Language, FlagOverridesTheEnvironmentUntilCleared) {
    LocaleEnvironment environment;
    environment.apply("", "", "en_US.UTF-8");
    engine::setLanguageOverride(engine::languageFromCode("zh"));
    EXPECT_EQ(engine::deviceLanguage(), Language::Chinese);

    // The environment now says the opposite of the override, so agreement by chance is ruled out
    // in this direction too.
    environment.apply("zh_CN.UTF-8", "", "");
    engine::setLanguageOverride(engine::languageFromCode("en"));
    EXPECT_EQ(engine::deviceLanguage(), Language::English);

    engine::setLanguageOverride(std::nullopt);
    EXPECT_EQ(engine::deviceLanguage(), Language::Chinese);
}

TEST(Language, FlagValues) {
    EXPECT_EQ(engine::languageFromCode("zh"), Language::Chinese);
    EXPECT_EQ(engine::languageFromCode("ZH"), Language::Chinese);
    EXPECT_EQ(engine::languageFromCode("en"), Language::English);
    EXPECT_EQ(engine::languageFromCode("En"), Language::English);
    // Stricter than the locale variables: "zh_CN" selects Chinese in LANG but is no valid flag
    // value.
    for (const char* bad : {"", "cn", "zh_CN", "english", "e", "zhx"})
        EXPECT_EQ(engine::languageFromCode(bad), std::nullopt) << bad;
}

}  // namespace
