#pragma once

#include <string>

namespace game {

// The game's sounds by meaning, forwarded to the engine's audio engine (engine::AudioEngine). It does not
// read the music and sound switches: callers pause and resume as the switches say. Every effect plays once at
// pitch 1, pan 0, gain 1. Without an installed audio engine every call does nothing. Main thread only.
class Audio {
public:
    static constexpr const char* kBackgroundMusic = "gameBGM.mp3";
    static constexpr const char* kButtonSound = "bublle.mp3";
    static constexpr const char* kTapBackSound = "Back.wav";
    static constexpr const char* kGameOverSound = "Lose.wav";
    static constexpr const char* kCoinSound = "getcoin.mp3";

    // Created on first use; reads the effects and music volumes from the audio engine.
    static Audio* getInstance();
    // Drops the singleton; the next getInstance() reads the volumes of the audio engine installed by then.
    static void destroyInstance();

    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    // Preloads the background music and the effects "Tap.wav", "Back.wav", "Match1.wav", "Match2.wav",
    // "Match5.wav", in this order.
    void prepare();

    void playBGM(const char* file, bool loop);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    bool isBackgroundMusicPlaying();
    // Pause or resume the effects playing now; effects started later still play.
    void pauseEffect();
    void resumeEffect();
    // Effects, then music.
    void pause();
    void resume();

    // Every button and menu tap, and each cell added to a traced path.
    void playBtnSelect();
    // A traced path stepped back by one cell.
    void playTapBack();
    // A traced idiom of length n matched: "Match1.wav" for 1, "Match2.wav" for 2, "Match5.wav" for 3 or more;
    // for 0 nothing plays and "error! s is not right!" goes to standard output.
    void playMatch(unsigned n);
    // A result screen opened.
    void playGameOver();
    void playSound(const std::string& file);

    float effectsVolume() const { return effectsVolume_; }
    float musicVolume() const { return musicVolume_; }

private:
    Audio();
    void playEffect(const std::string& file);

    float effectsVolume_ = 1;
    float musicVolume_ = 1;
};

}  // namespace game
