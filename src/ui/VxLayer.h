#pragma once

#include "engine/scene/LayerColor.h"

namespace game {

// The colour layer that screens opening dialogs and panels derive from. Dialogs answer through these
// operations; every one does nothing here (the two that return a value return 0), so a screen overrides only
// the answers it cares about. The `dialog` argument is the veil layer that answers; the screen tells its
// dialogs apart by the tag it gave that veil.
class VxLayer : public engine::LayerColor {
public:
    virtual void closeClicked(engine::Layer* dialog);
    virtual void cancelCallBack(engine::Layer* dialog);
    virtual void okCallBack(engine::Layer* dialog);
    virtual void shareSuccessCallBack();
    virtual void shareCancelCallBack();
    virtual void shareFailedCallBack();
    virtual void gotoGameOVerSecene();
    // The coin balance changed.
    virtual void refreshMenu();
    virtual void rePlaygame();
    virtual void gotoShop(int context);
    // Non-zero when a rewarded video was started.
    virtual int lookAdsForReplay();
    // A toast naming this layer as its outer layer has ended and must be hidden or removed here.
    virtual int removeHud();

protected:
    VxLayer() = default;
};

}  // namespace game
