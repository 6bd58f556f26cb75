/*
 * Forwards sound requests to the engine's audio engine, which is looked up again on every call, so
 * a change of engine takes effect at once. Effects funnel through playEffect, music through the
 * background-music calls. The only state kept is the pair of volumes, read once in the
 * constructor.
 */
#include "util/Audio.h"

#include <memory>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Fail.h"
#include "engine/base/Log.h"

namespace game {

namespace {

engine::AudioEngine* audioEngine() {
    return engine::AudioEngine::getInstance();
}

// A function-local static is built on first use, so it does not depend on the initialisation order
// of other files.
std::unique_ptr<Audio>& instance() {
    static std::unique_ptr<Audio> audio;
    return audio;
}

}  // namespace

Audio* Audio::getInstance() {
    // The constructor is private, so std::make_unique could not call it.
    if (!instance()) instance().reset(new Audio());
    return instance().get();
}

// Pointers obtained earlier from getInstance() dangle after this, so fetch a new one instead of
// keeping them.
void Audio::destroyInstance() {
    instance().reset();
}

Audio::Audio() {
    // Without an audio engine both volumes stay at 1, even if an engine is installed later.
    if (engine::AudioEngine* engine = audioEngine()) {
        effectsVolume_ = engine->getEffectsVolume();
        musicVolume_ = engine->getBackgroundMusicVolume();
    }
}

void Audio::prepare() {
    engine::AudioEngine* engine = audioEngine();
    if (!engine) return;
    engine->preloadBackgroundMusic(kBackgroundMusic);
    for (const char* effect : {"Tap.wav", "Back.wav", "Match1.wav", "Match2.wav", "Match5.wav"})
        engine->preloadEffect(effect);
}

void Audio::playBGM(const char* file, bool loop) {
    if (engine::AudioEngine* engine = audioEngine()) engine->playBackgroundMusic(file, loop);
}

void Audio::pauseBackgroundMusic() {
    if (engine::AudioEngine* engine = audioEngine()) engine->pauseBackgroundMusic();
}

void Audio::resumeBackgroundMusic() {
    if (engine::AudioEngine* engine = audioEngine()) engine->resumeBackgroundMusic();
}

bool Audio::isBackgroundMusicPlaying() {
    engine::AudioEngine* engine = audioEngine();
    return engine && engine->isBackgroundMusicPlaying();
}

void Audio::pauseEffect() {
    if (engine::AudioEngine* engine = audioEngine()) engine->pauseAllEffects();
}

void Audio::resumeEffect() {
    if (engine::AudioEngine* engine = audioEngine()) engine->resumeAllEffects();
}

void Audio::pause() {
    pauseEffect();
    pauseBackgroundMusic();
}

void Audio::resume() {
    resumeEffect();
    resumeBackgroundMusic();
}

void Audio::playEffect(const std::string& file) {
    if (engine::AudioEngine* engine = audioEngine()) engine->playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

void Audio::playBtnSelect() {
    playEffect(kButtonSound);
}

void Audio::playTapBack() {
    playEffect(kTapBackSound);
}

void Audio::playMatch(unsigned n) {
    FAIL_COND_RETURN_VOID(n == 0, "error! s is not right!");
    // Any length from 3 up falls to the last branch, so 3 and 7 sound the same.
    playEffect(n == 1 ? "Match1.wav" : n == 2 ? "Match2.wav" : "Match5.wav");
}

void Audio::playGameOver() {
    playEffect(kGameOverSound);
}

void Audio::playSound(const std::string& file) {
    playEffect(file);
}

}  // namespace game
