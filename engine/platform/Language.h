#pragma once

#include <optional>
#include <string_view>

namespace engine {

// The languages the platform tells apart; every language other than Chinese is reported as English.
enum class Language { Chinese, English };

// The device language: the override when one is set (the `--lang` flag), else the locale of the environment,
// the first non-empty of LC_ALL, LC_MESSAGES and LANG: a value beginning with "zh" is Chinese, anything else
// (or nothing) English.
Language deviceLanguage();

// Forces the device language; an empty value returns to the environment's locale.
void setLanguageOverride(std::optional<Language> language);

// The language named by a `--lang` value, "zh" or "en" (any case); nothing for any other value.
std::optional<Language> languageFromCode(std::string_view code);

}  // namespace engine
