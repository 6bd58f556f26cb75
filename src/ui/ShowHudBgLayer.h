#pragma once

#include <string>
#include <utility>

#include "engine/base/RefPtr.h"
#include "engine/scene/LayerColor.h"
#include "ui/DialogResult.h"
#include "ui/ShowHudLayer.h"

namespace engine {
class EventListenerTouchOneByOne;
}

namespace game {

// The veil of a toast: a white colour layer over the visible area whose content fades in, stays one second
// and then ends the toast. When touchable the veil swallows touches and a tap anywhere ends the toast at
// once. At its end the opener's callback, when there is one, hears Close and must hide or remove the toast;
// without one the veil removes itself.
class ShowHudBgLayer : public engine::LayerColor {
public:
    // Touchable.
    static ShowHudBgLayer* create();
    static ShowHudBgLayer* create(bool touchable);
    bool init() override;
    bool initTouchable(bool touchable);

    // Null: the veil removes itself at the end.
    void setOnEnd(DialogCallback onEnd) { onEnd_ = std::move(onEnd); }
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
    template <typename T, typename Owner, typename... Params, typename... Args>
    friend T* engine::createAutoreleased(bool (Owner::*)(Params...), Args&&...);
    ShowHudBgLayer() = default;
    void endHud();

    engine::RefPtr<ShowHudLayer> content_;
    DialogCallback onEnd_;
    bool touchable_ = true;
};

}  // namespace game
