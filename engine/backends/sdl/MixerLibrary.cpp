/*
 * Fills a table of SDL_mixer function pointers and gives the same table to every caller. The
 * browser build takes the addresses of the linked functions, while other builds open the shared
 * library and look each function up by name. The outcome of the first call to get() is kept for
 * the rest of the process.
 */
#include "engine/backends/sdl/MixerLibrary.h"

#include <SDL2/SDL.h>

#include <type_traits>

namespace engine {

namespace {

#ifdef __EMSCRIPTEN__
const MixerLibrary* linked() {
    // The initialisers go by position and must follow the field order of MixerLibrary. Neighbours
    // with one signature, such as Mix_PauseMusic and Mix_ResumeMusic, would swap without a compile
    // error.
    static const MixerLibrary library{Mix_Init,
                                      Mix_Quit,
                                      Mix_OpenAudio,
                                      Mix_CloseAudio,
                                      Mix_AllocateChannels,
                                      Mix_LoadMUS,
                                      Mix_LoadWAV_RW,
                                      Mix_FreeMusic,
                                      Mix_FreeChunk,
                                      Mix_PlayMusic,
                                      Mix_HaltMusic,
                                      Mix_PauseMusic,
                                      Mix_ResumeMusic,
                                      Mix_PlayingMusic,
                                      Mix_PausedMusic,
                                      Mix_VolumeMusic,
                                      Mix_PlayChannelTimed,
                                      Mix_Volume,
                                      Mix_SetPanning,
                                      Mix_Pause,
                                      Mix_Resume,
                                      Mix_HaltChannel,
                                      Mix_ChannelFinished};
    return &library;
}
#else
// Every function or none: a library that lacks one is not the SDL_mixer this was built for.
const MixerLibrary* loaded() {
    void* object = SDL_LoadObject("libSDL2_mixer-2.0.so.0");
    if (!object) return nullptr;
    // Static, because callers keep using the pointer after this function returns.
    static MixerLibrary library;
    bool complete = true;
    // decltype gives a reference here, which is stripped to get the field's pointer type for the
    // cast. The cast accepts any signature, so each name below has to be matched to its field by
    // hand.
    const auto bind = [&](auto& function, const char* name) {
        function =
            reinterpret_cast<std::remove_reference_t<decltype(function)> >(SDL_LoadFunction(object, name));
        // One missing function makes this false for good, though the remaining lookups still run.
        complete = complete && function != nullptr;
    };
    bind(library.init, "Mix_Init");
    bind(library.quit, "Mix_Quit");
    bind(library.openAudio, "Mix_OpenAudio");
    bind(library.closeAudio, "Mix_CloseAudio");
    bind(library.allocateChannels, "Mix_AllocateChannels");
    bind(library.loadMusic, "Mix_LoadMUS");
    bind(library.loadWavRw, "Mix_LoadWAV_RW");
    bind(library.freeMusic, "Mix_FreeMusic");
    bind(library.freeChunk, "Mix_FreeChunk");
    bind(library.playMusic, "Mix_PlayMusic");
    bind(library.haltMusic, "Mix_HaltMusic");
    bind(library.pauseMusic, "Mix_PauseMusic");
    bind(library.resumeMusic, "Mix_ResumeMusic");
    bind(library.playingMusic, "Mix_PlayingMusic");
    bind(library.pausedMusic, "Mix_PausedMusic");
    bind(library.volumeMusic, "Mix_VolumeMusic");
    bind(library.playChannelTimed, "Mix_PlayChannelTimed");
    bind(library.volume, "Mix_Volume");
    bind(library.setPanning, "Mix_SetPanning");
    bind(library.pause, "Mix_Pause");
    bind(library.resume, "Mix_Resume");
    bind(library.haltChannel, "Mix_HaltChannel");
    bind(library.channelFinished, "Mix_ChannelFinished");
    // The library stays open on success because the table points into it. When incomplete it can
    // be closed, since the table is not handed out.
    if (complete) return &library;
    SDL_UnloadObject(object);
    return nullptr;
}
#endif

}  // namespace

const MixerLibrary* MixerLibrary::get() {
#ifdef __EMSCRIPTEN__
    return linked();
#else
    // Initialised once, and a null result is kept as well: a failed load is not tried again.
    static const MixerLibrary* library = loaded();
    return library;
#endif
}

}  // namespace engine
