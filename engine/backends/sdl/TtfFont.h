/*
 * Declares the SDL_ttf implementation of the engine's font interface; its metrics come from cached
 * fields, and the other queries use the owned face.
 */
#pragma once

#include <string>

#include "engine/scene/Font.h"

// Repeats SDL_ttf's own typedef so that including this header does not pull in SDL.
typedef struct _TTF_Font TTF_Font;

namespace engine {

// One SDL_ttf face at one size.
class TtfFont final : public Font {
public:
    // Takes ownership of `font`.
    TtfFont(TTF_Font* font, std::string file);
    ~TtfFont() override;
    TtfFont(const TtfFont&) = delete;
    TtfFont& operator=(const TtfFont&) = delete;

    float height() const override { return height_; }
    float lineSkip() const override { return lineSkip_; }
    float measure(std::string_view utf8) const override;
    Image render(std::string_view utf8) const override;
    const std::string& file() const override { return file_; }

    bool provides(char32_t c) const;

private:
    TTF_Font* font_;
    std::string file_;
    float height_;
    float lineSkip_;
};

}  // namespace engine
