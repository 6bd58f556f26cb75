/*
 * Holds back at most one music request until the package arrives, then replays it on the device.
 * Play, stop, pause and resume keep that request in step with what the game last asked for.
 */
#include "programs/web/ArrivingMusic.h"

#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"

namespace web {

bool ArrivingMusic::comesLater(const std::string& file) const {
    return !arrived_ && !engine::FileUtils::getInstance().isFileExist(file);
}

void ArrivingMusic::packageArrived() {
    arrived_ = true;
    if (!waiting_) return;
    // Copied out because the reset on the next line destroys the held request.
    const Waiting music = *waiting_;
    waiting_.reset();
    device_->playBackgroundMusic(music.file, music.loop);
    // Pausing must follow the play call, which starts the track running.
    if (music.paused) device_->pauseBackgroundMusic();
}

void ArrivingMusic::preloadBackgroundMusic(const std::string& file) {
    // A preload for a file still to come is dropped, not remembered.
    if (!comesLater(file)) device_->preloadBackgroundMusic(file);
}

void ArrivingMusic::playBackgroundMusic(const std::string& file, bool loop) {
    if (!comesLater(file)) {
        // Without this, the older waiting track would replace this one when the package arrives.
        waiting_.reset();
        device_->playBackgroundMusic(file, loop);
        return;
    }
    engine::log(engine::LogLevel::Info, "music %s starts when it has arrived", file.c_str());
    // It replaces whatever plays, as a play does.
    device_->stopBackgroundMusic(false);
    waiting_ = Waiting{file, loop, false};
}

void ArrivingMusic::stopBackgroundMusic(bool releaseData) {
    waiting_.reset();
    device_->stopBackgroundMusic(releaseData);
}

void ArrivingMusic::pauseBackgroundMusic() {
    if (waiting_) waiting_->paused = true;
    device_->pauseBackgroundMusic();
}

void ArrivingMusic::resumeBackgroundMusic() {
    if (waiting_) waiting_->paused = false;
    device_->resumeBackgroundMusic();
}

bool ArrivingMusic::isBackgroundMusicPlaying() const {
    return waiting_ ? !waiting_->paused : device_->isBackgroundMusicPlaying();
}

void ArrivingMusic::shutdown() {
    waiting_.reset();
    device_->shutdown();
}

}  // namespace web
