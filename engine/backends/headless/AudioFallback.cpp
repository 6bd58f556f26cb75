/*
 * Tries the sound device first and falls back to the recording engine, so the caller gets an
 * engine either way.
 */
#include "engine/backends/headless/AudioFallback.h"

#include <string>

#include "engine/backends/headless/HeadlessAudioEngine.h"
#include "engine/backends/sdl/SdlAudioEngine.h"
#include "engine/base/Log.h"

namespace engine {

std::unique_ptr<AudioEngine> openDeviceAudioOrHeadless() {
    std::string failure;
    // Null means that no device opened, and the warning takes its reason from failure.
    if (auto device = SdlAudioEngine::open(&failure)) return device;
    log("warning! no audio device (%s); sounds are recorded, not played", failure.c_str());
    return std::make_unique<HeadlessAudioEngine>();
}

}  // namespace engine
