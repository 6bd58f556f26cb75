#pragma once

namespace engine {

// Starts SDL's video-independent parts the engine needs (SDL_image, SDL_ttf) once per process and installs
// the SDL picture decoder and font provider. Idempotent; fonts and decoders stay valid until the process
// ends. False, with one "error!" log line, when SDL_ttf cannot start.
bool initSdlMedia();

}  // namespace engine
