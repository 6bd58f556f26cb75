#pragma once

#include <functional>
#include <string>

#include "engine/base/Color.h"
#include "programs/host/overlays/Overlay.h"

namespace engine {
class Label;
}

namespace player {

// A card that counts seconds down on the frame clock, with a shrinking bar and the whole seconds left in a
// disc: the rewarded video and the interstitial advert of the desktop stand-in of the Java part. It closes
// when the time is up (ended(true)), by its close button if it has one (ended(false)), or, when it allows
// it, by a tap anywhere (ended(false)).
class CountdownOverlay : public Overlay {
public:
    struct Options {
        std::string title;
        std::string hint;  // a line under the bar
        double seconds = 5;
        engine::Color8 accent;
        std::string closeTitle;  // the close button's title; empty: no button
        bool tapToClose = false;
        std::function<void(bool ranOut)> ended;
    };

    static CountdownOverlay* create(Options options);

    void tick(double dt) override;
    void tappedOutsideButtons() override;

    double remaining() const { return remaining_; }
    engine::Label* secondsLabel() const { return seconds_; }

private:
    bool initWithOptions(Options options);
    void finish(bool ranOut);
    void show();

    Options options_;
    double remaining_ = 0;
    engine::Label* seconds_ = nullptr;
    Node* barFill_ = nullptr;
    float barWidth_ = 0;
};

}  // namespace player
