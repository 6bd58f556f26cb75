/*
 * Stands in for a sound device by keeping state instead of playing. Calls that preload, play,
 * pause, resume, stop, unload or shut down are logged first and then applied to the music name,
 * its paused flag or the map of effects; volume changes are applied without being logged. Queries
 * read that state, so an effect counts as playing while its id is in the map and not paused.
 */
#include "engine/backends/headless/HeadlessAudioEngine.h"

#include <algorithm>
#include <memory>

namespace engine {

HeadlessAudioEngine* HeadlessAudioEngine::install() {
    auto engine = std::make_unique<HeadlessAudioEngine>();
    // Taken before the move, which leaves engine null.
    HeadlessAudioEngine* installed = engine.get();
    AudioEngine::setInstance(std::move(engine));
    return installed;
}

bool HeadlessAudioEngine::isEffectPlaying(unsigned id) const {
    auto found = effects_.find(id);
    return found != effects_.end() && !found->second.paused;
}

size_t HeadlessAudioEngine::playingEffectCount() const {
    return std::count_if(effects_.begin(), effects_.end(),
                         [](const auto& entry) { return !entry.second.paused; });
}

void HeadlessAudioEngine::record(const char* operation, const std::string& file, bool loop) {
    // Dropping the oldest entry before the push keeps the log at kKeptCalls or fewer.
    if (calls_.size() == kKeptCalls) calls_.pop_front();
    calls_.push_back({operation, file, loop});
}

void HeadlessAudioEngine::preloadBackgroundMusic(const std::string& file) {
    record("preloadBackgroundMusic", file);
}

void HeadlessAudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    record("playBackgroundMusic", file, loop);
    music_ = file;
    // Clears a pause left by the previous music, or the new one would count as paused.
    musicPaused_ = false;
}

void HeadlessAudioEngine::stopBackgroundMusic(bool) {
    record("stopBackgroundMusic");
    music_.clear();
    musicPaused_ = false;
}

void HeadlessAudioEngine::pauseBackgroundMusic() {
    record("pauseBackgroundMusic");
    if (!music_.empty()) musicPaused_ = true;
}

void HeadlessAudioEngine::resumeBackgroundMusic() {
    record("resumeBackgroundMusic");
    musicPaused_ = false;
}

void HeadlessAudioEngine::setBackgroundMusicVolume(float volume) {
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
}

void HeadlessAudioEngine::setEffectsVolume(float volume) {
    effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
}

void HeadlessAudioEngine::preloadEffect(const std::string& file) {
    record("preloadEffect", file);
}

unsigned HeadlessAudioEngine::playEffect(const std::string& file, bool loop, float, float, float) {
    record("playEffect", file, loop);
    // Looping effects are passed over: with 32 kept, id 1 looping and id 2 not, the next start
    // drops id 2.
    if (effects_.size() >= kChannels) {
        // Ids only grow, so the first one-shot effect in the map is the oldest.
        auto oldest =
            std::find_if(effects_.begin(), effects_.end(), [](const auto& e) { return !e.second.loop; });
        if (oldest != effects_.end()) effects_.erase(oldest);
    }
    // Ids start at 1 because 0 tells callers that an effect could not start.
    const unsigned id = nextEffectId_++;
    effects_[id] = {file, loop, false};
    return id;
}

void HeadlessAudioEngine::pauseAllEffects() {
    record("pauseAllEffects");
    // Marks only the effects present now; one started later begins unpaused.
    for (auto& [id, effect] : effects_)
        effect.paused = true;
}

void HeadlessAudioEngine::resumeAllEffects() {
    record("resumeAllEffects");
    for (auto& [id, effect] : effects_)
        effect.paused = false;
}

void HeadlessAudioEngine::stopAllEffects() {
    record("stopAllEffects");
    effects_.clear();
}

void HeadlessAudioEngine::unloadEffect(const std::string& file) {
    record("unloadEffect", file);
    std::erase_if(effects_, [&file](const auto& entry) { return entry.second.file == file; });
}

void HeadlessAudioEngine::shutdown() {
    // Only the playing state is reset; the log, the volumes and the id counter stay as they are.
    record("shutdown");
    music_.clear();
    musicPaused_ = false;
    effects_.clear();
}

}  // namespace engine
