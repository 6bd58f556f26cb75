#pragma once

#include <memory>

#include "engine/audio/AudioEngine.h"

namespace engine {

// The player's audio engine: SDL_mixer on the sound device, or, when no device opens, the headless engine
// with one warning line saying why. It lives with the headless backend because that library sees both
// backends.
std::unique_ptr<AudioEngine> openDeviceAudioOrHeadless();

}  // namespace engine
