#include "engine/backends/sdl/SdlMedia.h"

#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include "engine/backends/sdl/SdlFontProvider.h"
#include "engine/backends/sdl/SdlImageDecoder.h"
#include "engine/base/Log.h"

namespace engine {

bool initSdlMedia() {
    static const bool ready = [] {
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
        if (TTF_Init() != 0) {
            log("error! cannot start SDL_ttf: %s", TTF_GetError());
            return false;
        }
        // Faces and decoders live as long as the process: labels may hold faces until exit.
        static SdlImageDecoder decoder;
        static SdlFontProvider* fonts = new SdlFontProvider;
        ImageDecoder::install(&decoder);
        FontProvider::install(fonts);
        return true;
    }();
    return ready;
}

}  // namespace engine
