/*
 * Works out the language and Chinese script to use, from an override or else from the environment
 * variables. Both override setters write the same optional value, so the last one called wins.
 * deviceLocale reads it afresh on each call, and deviceLanguage and deviceScript are views of that
 * result.
 */
#include "engine/platform/Language.h"

#include <cctype>
#include <cstdlib>
#include <string>

namespace engine {

namespace {

std::optional<Locale>& localeOverride() {
    static std::optional<Locale> value;
    return value;
}

// Only the first text is folded, so the second must be given in lower case. The cast to unsigned
// char is needed because std::tolower is undefined for negative char values.
bool equalsIgnoringCase(std::string_view text, std::string_view lowerCase) {
    if (text.size() != lowerCase.size()) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != lowerCase[i]) return false;
    }
    return true;
}

// The script of a Chinese locale value: its subtags after "zh" (separated by "_" or "-", up to an encoding
// ".UTF-8" or a modifier "@…") name a script or a region.
Script chineseScript(std::string_view value) {
    value = value.substr(0, value.find_first_of(".@"));
    bool traditionalRegion = false;
    // Index 2 is the separator after "zh", and start stays on a separator from round to round. For
    // "zh_TW.UTF-8" the value is cut to "zh_TW", end becomes 5 and the subtag is "TW".
    size_t start = 2;
    while (start < value.size()) {
        const size_t end = std::min(value.find_first_of("_-", start + 1), value.size());
        const std::string_view subtag = value.substr(start + 1, end - start - 1);
        if (equalsIgnoringCase(subtag, "hant")) return Script::Traditional;
        if (equalsIgnoringCase(subtag, "hans")) return Script::Simplified;
        // A region is only remembered, since a script subtag may still follow and decides at once.
        // In "zh-Hans-HK" the loop returns at "Hans" and never reaches "HK".
        traditionalRegion = traditionalRegion || equalsIgnoringCase(subtag, "tw") ||
                            equalsIgnoringCase(subtag, "hk") || equalsIgnoringCase(subtag, "mo");
        start = end;
    }
    return traditionalRegion ? Script::Traditional : Script::Simplified;
}

}  // namespace

Locale deviceLocale() {
    if (localeOverride()) return *localeOverride();
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (!value || !*value) continue;
        const std::string_view text(value);
        // The first variable that is set and not empty settles the matter: LC_ALL=C gives English
        // even when LANG is zh_CN.
        if (!equalsIgnoringCase(text.substr(0, 2), "zh")) return {};
        return {Language::Chinese, chineseScript(text)};
    }
    return {};
}

Language deviceLanguage() {
    return deviceLocale().language;
}

Script deviceScript() {
    return deviceLocale().script;
}

void setLocaleOverride(std::optional<Locale> locale) {
    localeOverride() = locale;
}

void setLanguageOverride(std::optional<Language> language) {
    localeOverride() = language ? std::optional<Locale>(Locale{*language}) : std::nullopt;
}

std::optional<Locale> localeFromCode(std::string_view code) {
    if (equalsIgnoringCase(code, "zh")) return Locale{Language::Chinese};
    if (equalsIgnoringCase(code, "zh-hant")) return Locale{Language::Chinese, Script::Traditional};
    if (equalsIgnoringCase(code, "en")) return Locale{Language::English};
    return std::nullopt;
}

}  // namespace engine
