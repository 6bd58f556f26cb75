/*
 * Measures and draws UTF-8 text with one SDL_ttf face that is closed on destruction. Height and
 * line skip are read once at construction, while measuring and rendering go to the face on each
 * call. Both copy the view into a std::string first, because SDL_ttf needs a terminated string,
 * and both turn empty text or an SDL failure into an empty result.
 */
#include "engine/backends/sdl/TtfFont.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <cstring>

namespace engine {

TtfFont::TtfFont(TTF_Font* font, std::string file)
    : font_(font),
      file_(std::move(file)),
      height_(static_cast<float>(TTF_FontHeight(font))),
      lineSkip_(static_cast<float>(TTF_FontLineSkip(font))) {}

TtfFont::~TtfFont() {
    TTF_CloseFont(font_);
}

float TtfFont::measure(std::string_view utf8) const {
    if (utf8.empty()) return 0;
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font_, std::string(utf8).c_str(), &w, &h) != 0) return 0;
    return static_cast<float>(w);
}

Image TtfFont::render(std::string_view utf8) const {
    if (utf8.empty()) return {};
    SDL_Surface* glyphs =
        TTF_RenderUTF8_Blended(font_, std::string(utf8).c_str(), SDL_Color{255, 255, 255, 255});
    if (!glyphs) return {};
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(glyphs);
    if (!argb) return {};
    const int rows = static_cast<int>(height_);
    Image image(argb->w, rows);
    SDL_LockSurface(argb);
    for (int y = 0; y < rows && y < argb->h; ++y) {
        // Copied row by row because a surface's pitch may be wider than its w * 4 bytes of pixels.
        std::memcpy(image.row(y), static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch,
                    static_cast<size_t>(argb->w) * 4);
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    return image;
}

bool TtfFont::provides(char32_t c) const {
    return TTF_GlyphIsProvided32(font_, static_cast<Uint32>(c)) != 0;
}

}  // namespace engine
