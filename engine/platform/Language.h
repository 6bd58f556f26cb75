#pragma once

#include <optional>
#include <string_view>

namespace engine {

// The languages the platform tells apart; every language other than Chinese is reported as English.
enum class Language { Chinese, English };

// How Chinese is written: the Simplified characters of the mainland, or the Traditional characters read in
// Taiwan, Hong Kong and Macau. English is always Simplified here, which means nothing for it.
enum class Script { Simplified, Traditional };

// A language and the script of its texts.
struct Locale {
    Language language = Language::English;
    Script script = Script::Simplified;
    bool operator==(const Locale& other) const = default;
};

// The device locale: the override when one is set (the `--lang` flag), else the locale of the environment,
// the first non-empty of LC_ALL, LC_MESSAGES and LANG. A value beginning with "zh" is Chinese, anything else
// (or nothing) English. Chinese is Traditional when the value names the script Hant ("zh-Hant",
// "zh_Hant_HK") or, naming no script, the region TW, HK or MO ("zh_TW.UTF-8"); Simplified otherwise
// ("zh_CN", "zh-Hans-HK").
Locale deviceLocale();
Language deviceLanguage();
Script deviceScript();

// Forces the device locale; an empty value returns to the environment's.
void setLocaleOverride(std::optional<Locale> locale);
// The same with Simplified Chinese for Chinese.
void setLanguageOverride(std::optional<Language> language);

// The locale named by a `--lang` value, "zh", "zh-Hant" or "en" (any case); nothing for any other value.
std::optional<Locale> localeFromCode(std::string_view code);

}  // namespace engine
