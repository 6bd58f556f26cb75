#pragma once

#include "programs/host/overlays/OverlayHost.h"
#include "programs/host/overlays/WindowStandInPresenter.h"

namespace engine {
class StandInJavaPart;
}

namespace player {

// The player's overlays for as long as the object lives: the platform message box drawn over the running
// scene, and, once serve is called, the stand-in Java part's purchases, videos, adverts and notices drawn the
// same way. Destroy it before the stand-in it serves and before the director is reset.
class PlayerOverlays {
public:
    PlayerOverlays();
    ~PlayerOverlays();
    PlayerOverlays(const PlayerOverlays&) = delete;
    PlayerOverlays& operator=(const PlayerOverlays&) = delete;

    void serve(engine::StandInJavaPart& javaPart);

    OverlayHost& host() { return host_; }

private:
    OverlayHost host_;
    WindowStandInPresenter standIn_{host_};
    engine::StandInJavaPart* served_ = nullptr;
};

}  // namespace player
