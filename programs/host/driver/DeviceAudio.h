#pragma once

#include <memory>

#include "engine/audio/AudioEngine.h"

namespace player {

// The window's audio engine: SDL_mixer on the sound device, or, when no device opens, the headless engine
// with one warning line saying why.
std::unique_ptr<engine::AudioEngine> openDeviceAudioOrHeadless();

}  // namespace player
