// The smallest page of the libraries the game's page is built on (SDL2, SDL2_ttf, SDL2_image): a picture and
// a line of text drawn in a WebGL canvas each frame. Built beside the game with the same options, it is the
// baseline the game's wasm size is measured against.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>
#include <emscripten.h>

namespace {

SDL_Renderer* renderer = nullptr;
SDL_Texture* picture = nullptr;
SDL_Texture* text = nullptr;

void frame() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
    }
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, picture, nullptr, nullptr);
    SDL_Rect line{10, 10, 0, 0};
    SDL_QueryTexture(text, nullptr, nullptr, &line.w, &line.h);
    SDL_RenderCopy(renderer, text, nullptr, &line);
    SDL_RenderPresent(renderer);
}

}  // namespace

int main() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0 || IMG_Init(IMG_INIT_PNG) == 0) return 1;
    SDL_Window* window = SDL_CreateWindow("minimal", 0, 0, 320, 480, 0);
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    picture = IMG_LoadTexture(renderer, "/minimal/picture.png");
    TTF_Font* font = TTF_OpenFont("/minimal/font.ttf", 24);
    if (!renderer || !picture || !font) return 1;
    SDL_Surface* line = TTF_RenderUTF8_Blended(font, "成语 Idioms", SDL_Color{0, 0, 0, 255});
    text = SDL_CreateTextureFromSurface(renderer, line);
    SDL_FreeSurface(line);
    emscripten_set_main_loop(frame, 0, 0);
    return 0;
}
