#include "engine/backends/sdl/SdlMedia.h"

#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#ifdef ENGINE_BUNDLED_FONT
#include "engine/backends/sdl/BundledFontProvider.h"
#else
#include "engine/backends/sdl/SdlFontProvider.h"
#endif
#include "engine/backends/sdl/SdlImageDecoder.h"
#include "engine/base/Fail.h"
#include "engine/base/Log.h"

namespace engine {

bool initSdlMedia() {
    static const bool ready = [] {
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
        FAIL_COND_RETURN(TTF_Init() != 0, false, "error! cannot start SDL_ttf: %s", TTF_GetError());
        // Faces and decoders live as long as the process: labels may hold faces until exit.
        static SdlImageDecoder decoder;
#ifdef ENGINE_BUNDLED_FONT
        // A build without installed fonts (the browser's) ships its face among the resources.
        static FontProvider* fonts = new BundledFontProvider(ENGINE_BUNDLED_FONT);
#else
        static FontProvider* fonts = new SdlFontProvider;
#endif
        ImageDecoder::install(&decoder);
        FontProvider::install(fonts);
        return true;
    }();
    return ready;
}

}  // namespace engine
