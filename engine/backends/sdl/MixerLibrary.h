#pragma once

#include <SDL2/SDL_mixer.h>

namespace engine {

// The SDL_mixer functions the audio engine uses. On the desktop SDL_mixer is loaded when the first audio
// engine opens, not linked, so that a run without sound (headless, screenshots, tests that draw) does not
// load it and the dozens of decoder and sound-server libraries it depends on. The browser links it.
struct MixerLibrary {
    int (*init)(int flags);
    void (*quit)();
    int (*openAudio)(int frequency, Uint16 format, int channels, int chunkSize);
    void (*closeAudio)();
    int (*allocateChannels)(int channels);
    Mix_Music* (*loadMusic)(const char* file);
    Mix_Chunk* (*loadWavRw)(SDL_RWops* source, int freeSource);
    void (*freeMusic)(Mix_Music* music);
    void (*freeChunk)(Mix_Chunk* chunk);
    int (*playMusic)(Mix_Music* music, int loops);
    int (*haltMusic)();
    void (*pauseMusic)();
    void (*resumeMusic)();
    int (*playingMusic)();
    int (*pausedMusic)();
    int (*volumeMusic)(int volume);
    int (*playChannelTimed)(int channel, Mix_Chunk* chunk, int loops, int ticks);
    int (*volume)(int channel, int volume);
    int (*setPanning)(int channel, Uint8 left, Uint8 right);
    void (*pause)(int channel);
    void (*resume)(int channel);
    int (*haltChannel)(int channel);
    void (*channelFinished)(void (*finished)(int channel));

    // The library, loaded on the first call; null (with the reason in SDL_GetError) when it cannot be.
    static const MixerLibrary* get();
};

}  // namespace engine
