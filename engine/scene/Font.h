#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/Image.h"

namespace engine {

// One face at one pixel size, as the backend measures and draws it. Sizes are pixels, which are design units.
class Font {
public:
    virtual ~Font() = default;
    // Height of one line of glyphs (ascent plus descent).
    virtual float height() const = 0;
    // Distance from one baseline to the next.
    virtual float lineSkip() const = 0;
    // Advance width of a line of UTF-8 text, kerning included.
    virtual float measure(std::string_view utf8) const = 0;
    // One line of text in white with straight alpha, `height()` rows high; empty for empty text.
    virtual Image render(std::string_view utf8) const = 0;
    // The file the face was loaded from.
    virtual const std::string& file() const = 0;
};

// Resolves font names to installed faces. A backend installs its provider at start-up (the SDL backend uses
// fontconfig and SDL_ttf).
class FontProvider {
public:
    virtual ~FontProvider() = default;
    // A face for `name` at `size` that can draw the characters of `text` (Chinese text gets a face that
    // covers it). A family name that is not installed falls back to a similar installed face; a name that is
    // a font file ("x.ttf") is looked up in the search paths. Null, after one "error!" log line naming the
    // file, when that file cannot be found or opened.
    virtual std::shared_ptr<const Font> font(const std::string& name, float size, std::string_view text) = 0;

    static FontProvider* installed();
    static void install(FontProvider* provider);
};

}  // namespace engine
