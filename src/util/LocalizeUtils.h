#pragma once

#include <string>

#include "engine/base/Variant.h"
#include "engine/platform/Language.h"
#include "engine/scene/Layer.h"

namespace game {

// Display texts and picture names in the device language. The language and its string table ("cn.plist" for
// Chinese, "tw.plist" for Chinese in Traditional characters, "en.plist" for every other language, found
// through the resource search paths) are fixed when the singleton is created; a language change takes effect
// at the next start. Pictures have no Traditional versions: Traditional Chinese takes the Chinese pictures.
// Main thread only.
class LocalizeUtils : public engine::Layer {
public:
    // Created on first use; null only if it cannot be initialised.
    static LocalizeUtils* getInstance();
    // Drops the singleton so that the next getInstance() picks the language and table afresh (tests, driver).
    static void destroyInstance();

    bool init() override;

    // The platform's current language.
    engine::Language getLanguageType() const;
    // Chinese written in Traditional characters was chosen at creation.
    bool isTraditional() const { return script_ == engine::Script::Traditional; }
    // The string table for the language chosen at creation.
    std::string localizeFile() const;
    // The table's text for key; the key itself when the table lacks it or its text is empty. A key the table
    // lacks is added with an empty text.
    std::string valueByKey(const std::string& key);
    // The picture name for the chosen language ("abc.png" → "abc_en.png" in English, "combo_1" →
    // "combo_1.png" / "combo_1_en.png"); logs "file:<result>". Only the parts before the second "." are kept.
    std::string localizeFileImage(const std::string& name) const;

    const engine::VariantMap& table() const { return table_; }

private:
    template <typename T>
    friend T* engine::createAutoreleased();
    LocalizeUtils() = default;

    engine::Language language_ = engine::Language::English;
    engine::Script script_ = engine::Script::Simplified;
    engine::VariantMap table_;
};

// Shorthands for LocalizeUtils::getInstance()->valueByKey / localizeFileImage.
std::string localized(const std::string& key);
std::string localizeFileImage(const std::string& name);

}  // namespace game
