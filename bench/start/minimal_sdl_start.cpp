// The floor of the player's cold start: a minimal SDL program that does what the player must before its first
// frame can show, and nothing else. It finds a font through fontconfig as the player does (family and weight
// from the command line), opens it with SDL_ttf and renders one line, decodes the pictures named on the
// command line with SDL_image, and draws them all once into a 640 × 1136 RGB888 frame with SDL's software
// renderer. Compare it, as whole processes, with the player's headless run of one frame (see README).
//
//   minimal_sdl_start FAMILY WEIGHT TEXT PICTURE...
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::string findFont(const char* family, int weight) {
    FcInit();
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcPatternAddInteger(pattern, FC_WEIGHT, weight);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    std::string file;
    FcChar8* path = nullptr;
    if (match && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch)
        file = reinterpret_cast<char*>(path);
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return file;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s FAMILY WEIGHT TEXT PICTURE...\n", argv[0]);
        return 2;
    }
    if (SDL_Init(0) != 0 || TTF_Init() != 0 || (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) return 1;
    const std::string fontFile = findFont(argv[1], std::atoi(argv[2]));
    TTF_Font* font = fontFile.empty() ? nullptr : TTF_OpenFont(fontFile.c_str(), 40);
    if (!font) return 1;
    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, 640, 1136, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* renderer = frame ? SDL_CreateSoftwareRenderer(frame) : nullptr;
    if (!renderer) return 1;
    std::vector<SDL_Surface*> pictures;
    pictures.push_back(TTF_RenderUTF8_Blended(font, argv[3], SDL_Color{255, 255, 255, 255}));
    for (int i = 4; i < argc; ++i)
        pictures.push_back(IMG_Load(argv[i]));
    SDL_RenderClear(renderer);
    for (SDL_Surface* picture : pictures) {
        if (!picture) return 1;
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, picture);
        const SDL_Rect at{0, 0, picture->w, picture->h};
        SDL_RenderCopy(renderer, texture, nullptr, &at);
        SDL_DestroyTexture(texture);
        SDL_FreeSurface(picture);
    }
    SDL_RenderPresent(renderer);
    std::printf("drawn: %zu pictures, font %s\n", pictures.size(), fontFile.c_str());
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(frame);
    TTF_CloseFont(font);
    IMG_Quit();
    TTF_Quit();
    SDL_Quit();
    return 0;
}
