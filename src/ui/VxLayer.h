#pragma once

#include "engine/scene/LayerColor.h"

namespace game {

// The colour layer of the screens that hold coins and videos (the main menu and the game layer). Dialogs and
// shops answer their openers through callbacks (DialogResult); what stays here is what a panel asks of the
// screen under it without knowing which screen that is.
class VxLayer : public engine::LayerColor {
public:
    // The coin balance changed; the screen shows the new state.
    virtual void refreshMenu() = 0;
    // Starts a rewarded video for the pause panel's offer; non-zero when one was started, 0 here.
    virtual int lookAdsForReplay();

protected:
    VxLayer() = default;
};

}  // namespace game
