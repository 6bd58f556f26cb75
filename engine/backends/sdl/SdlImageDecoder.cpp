/*
 * Loads a picture file through SDL_image and hands its pixels over as 32-bit ARGB, converting
 * directly into the image where SDL can and going through a second, converted surface otherwise.
 */
#include "engine/backends/sdl/SdlImageDecoder.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstring>

namespace engine {

bool SdlImageDecoder::decode(const std::string& path, Image& image, std::string& reason) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        reason = IMG_GetError();
        return false;
    }
    // Straight into the image where SDL can convert the pixels (every format but palettes).
    image = Image(loaded->w, loaded->h);
    SDL_LockSurface(loaded);
    const bool converted =
        SDL_ConvertPixels(loaded->w, loaded->h, loaded->format->format, loaded->pixels, loaded->pitch,
                          SDL_PIXELFORMAT_ARGB8888, image.data(), loaded->w * 4) == 0;
    SDL_UnlockSurface(loaded);
    if (converted) {
        SDL_FreeSurface(loaded);
        return true;
    }
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    // The source surface is done with whether or not the conversion worked, so it is freed before
    // the check.
    SDL_FreeSurface(loaded);
    if (!argb) {
        reason = SDL_GetError();
        return false;
    }
    image = Image(argb->w, argb->h);
    SDL_LockSurface(argb);
    // Rows are copied one at a time because a surface's pitch may exceed width times four.
    for (int y = 0; y < argb->h; ++y) {
        std::memcpy(image.row(y), static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch,
                    static_cast<size_t>(argb->w) * 4);
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    return true;
}

}  // namespace engine
