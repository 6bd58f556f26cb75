/*
 * Tries the SDL audio device first and falls back to the headless engine, logging the reason that
 * open left in failure, so the caller gets an engine either way.
 */
#include "programs/host/driver/DeviceAudio.h"

#include <string>

#include "engine/backends/headless/HeadlessAudioEngine.h"
#include "engine/backends/sdl/SdlAudioEngine.h"
#include "engine/base/Log.h"

namespace player {

std::unique_ptr<engine::AudioEngine> openDeviceAudioOrHeadless() {
    std::string failure;
    if (auto device = engine::SdlAudioEngine::open(&failure)) return device;
    engine::log(engine::LogLevel::Warning, "warning! no audio device (%s); sounds are recorded, not played",
                failure.c_str());
    return std::make_unique<engine::HeadlessAudioEngine>();
}

}  // namespace player
