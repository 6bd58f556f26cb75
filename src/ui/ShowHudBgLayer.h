#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/scene/LayerColor.h"
#include "ui/ShowHudLayer.h"

namespace engine {
class EventListenerTouchOneByOne;
}

namespace game {

class VxLayer;

// The veil of a toast: a white colour layer over the visible area whose content fades in, stays one second
// and then ends the toast. When touchable the veil swallows touches and a tap anywhere ends the toast at
// once. At its end the outer layer, when there is one, is asked to hide or remove it (removeHud); without one
// the veil removes itself.
class ShowHudBgLayer : public engine::LayerColor {
public:
    // Touchable.
    static ShowHudBgLayer* create();
    static ShowHudBgLayer* create(bool touchable);
    bool init() override;
    bool initTouchable(bool touchable);

    // Not owned; null: the veil removes itself at the end.
    void setOutLayer(VxLayer* outer) { outLayer_ = outer; }
    void setTitle(const std::string& text);
    void setTitleColor(const engine::Color8& colour);
    // In the content layer's coordinates.
    void setTitlePos(engine::Point position);
    void setBgSpriteVisible(bool visible);
    // Adds the content and fades panel and title in over 0.5 s; after one more second, when `end` is set, the
    // toast ends.
    void show(bool end);

    ShowHudLayer* getContent() const { return content_.get(); }
    bool isTouchable() const { return touchable_; }

private:
    ShowHudBgLayer() = default;
    void endHud();

    engine::RefPtr<ShowHudLayer> content_;
    VxLayer* outLayer_ = nullptr;
    bool touchable_ = true;
};

}  // namespace game
