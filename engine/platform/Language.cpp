/*
 * Decides between Chinese and English from an override or the environment's locale. The override
 * is stored apart from the environment and consulted on each query, so setting or clearing it
 * takes effect at the next deviceLanguage call.
 */
#include "engine/platform/Language.h"

#include <cctype>
#include <cstdlib>

namespace engine {

namespace {

std::optional<Language>& languageOverride() {
    static std::optional<Language> value;
    return value;
}

// Only text is folded, so lowerCase must already be in lower case. The cast matters because
// std::tolower is undefined for negative char values.
bool equalsIgnoringCase(std::string_view text, std::string_view lowerCase) {
    if (text.size() != lowerCase.size()) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != lowerCase[i]) return false;
    }
    return true;
}

}  // namespace

Language deviceLanguage() {
    if (languageOverride()) return *languageOverride();
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // A variable set to an empty string counts as unset, and the search goes on.
        if (!value || !*value) continue;
        // The first variable with a value decides alone: LC_ALL=en_US gives English even when
        // LANG=zh_CN. "zh_CN.UTF-8" is cut to "zh"; "C" stays one character long and fails the
        // length test.
        return equalsIgnoringCase(std::string_view(value).substr(0, 2), "zh") ? Language::Chinese
                                                                              : Language::English;
    }
    return Language::English;
}

void setLanguageOverride(std::optional<Language> language) {
    languageOverride() = language;
}

std::optional<Language> languageFromCode(std::string_view code) {
    if (equalsIgnoringCase(code, "zh")) return Language::Chinese;
    if (equalsIgnoringCase(code, "en")) return Language::English;
    return std::nullopt;
}

}  // namespace engine
