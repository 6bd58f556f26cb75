/*
 * Turns a font name and a size into an open SDL_ttf font. font() picks the file, either the one
 * the name spells out or the bundled face, and open() finds it, opens it and stores it in a map
 * that serves later requests for the same file, size and weight. A failed open is not stored, so
 * the next request tries again.
 */
#include "engine/backends/sdl/BundledFontProvider.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <tuple>

#include "engine/backends/sdl/TtfFont.h"
#include "engine/base/Fail.h"
#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"

namespace engine {

namespace {

std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

bool endsWith(const std::string& text, const std::string& end) {
    // The text must be longer than the ending, so a bare ".ttf" does not count as a file name.
    return text.size() > end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// "Verdana-Bold", "Arial-BoldMT", "x-Black": the weights that the desktop's fontconfig matching draws bold.
bool asksForBold(const std::string& name) {
    // Only what follows the last hyphen is searched: "Arial-BoldMT" yields "boldmt", which
    // contains "bold".
    const size_t dash = name.rfind('-');
    if (dash == std::string::npos) return false;
    const std::string style = lower(name.substr(dash + 1));
    for (const char* word : {"bold", "black", "heavy"}) {
        if (style.find(word) != std::string::npos) return true;
    }
    return false;
}

}  // namespace

BundledFontProvider::BundledFontProvider(std::string file) : file_(std::move(file)) {}
BundledFontProvider::~BundledFontProvider() = default;

std::shared_ptr<const TtfFont> BundledFontProvider::open(const std::string& file, int size, bool bold) {
    // Bold is part of the key because the style is set on the TTF_Font itself, so both weights
    // cannot share one.
    auto key = std::make_tuple(file, size, bold);
    if (auto found = open_.find(key); found != open_.end()) return found->second;
    const std::string path = FileUtils::getInstance().fullPathForFilename(file);
    FAIL_COND_RETURN(path.empty(), nullptr, "error! font not found: %s", file.c_str());
    TTF_Font* ttf = TTF_OpenFont(path.c_str(), size);
    FAIL_COND_RETURN(!ttf, nullptr, "error! cannot open font %s: %s", path.c_str(), TTF_GetError());
    if (bold) TTF_SetFontStyle(ttf, TTF_STYLE_BOLD);
    auto font = std::make_shared<const TtfFont>(ttf, path);
    open_.emplace(std::move(key), font);
    return font;
}

std::shared_ptr<const Font> BundledFontProvider::font(const std::string& name, float size, std::string_view) {
    // 12.4 becomes 12, and 0.3 rounds to 0 and is raised to 1.
    const int pixels = std::max(1, static_cast<int>(std::lround(size)));
    const std::string l = lower(name);
    // The lowered copy serves only this test; open() gets the name in its own case.
    if (endsWith(l, ".ttf") || endsWith(l, ".otf")) return open(name, pixels, false);
    return open(file_, pixels, asksForBold(name));
}

}  // namespace engine
