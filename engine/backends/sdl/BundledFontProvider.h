#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/scene/Font.h"

namespace engine {

class TtfFont;

// Every font name drawn with one face shipped among the resources, for platforms without installed fonts
// (the browser). "Family-Bold" and heavier names get SDL_ttf's synthetic bold; a name that is itself a font
// file (".ttf", ".otf") opens that file.
class BundledFontProvider final : public FontProvider {
public:
    // `file` is found through the resource search paths when a font is first asked for.
    explicit BundledFontProvider(std::string file);
    ~BundledFontProvider() override;

    std::shared_ptr<const Font> font(const std::string& name, float size, std::string_view text) override;

private:
    std::shared_ptr<const TtfFont> open(const std::string& file, int size, bool bold);

    std::string file_;
    std::map<std::tuple<std::string, int, bool>, std::shared_ptr<const TtfFont>> open_;
};

}  // namespace engine
