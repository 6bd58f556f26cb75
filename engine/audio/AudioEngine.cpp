/*
 * Keeps the one installed audio engine in a function-local static, created on first use.
 */
#include "engine/audio/AudioEngine.h"

namespace engine {

namespace {

std::unique_ptr<AudioEngine>& installed() {
    static std::unique_ptr<AudioEngine> engine;
    return engine;
}

}  // namespace

AudioEngine* AudioEngine::getInstance() {
    return installed().get();
}

void AudioEngine::setInstance(std::unique_ptr<AudioEngine> engine) {
    // Moving the old engine out first empties the slot, so getInstance returns null while shutdown
    // runs.
    std::unique_ptr<AudioEngine> previous = std::move(installed());
    if (previous) previous->shutdown();
    installed() = std::move(engine);
}

void AudioEngine::end() {
    setInstance(nullptr);
}

}  // namespace engine
