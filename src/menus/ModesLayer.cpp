/*
 * Shows one button per game mode over the shared backdrop, with bubbles drifting between them.
 * Modes and button tags are tied by a fixed offset: init turns a tag into a mode by adding
 * kFirstGameMode, and menuClicked does the same in reverse order of events. The back button uses
 * the same callback and leads to the main menu.
 */
#include "menus/ModesLayer.h"

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Menu.h"
#include "menus/LevelsLayer.h"
#include "menus/MenuBackdrop.h"
#include "ui/MenuItemImageTitle.h"
#include "util/Audio.h"
#include "util/Constant.h"
#include "util/LocalizeUtils.h"
#include "util/SceneRoutes.h"

namespace game {

namespace {

// The upper modes' pressed picture: almost black, its transparency kept.
constexpr engine::ColorF kUpperModePressed{1 / 255.0f, 1 / 255.0f, 1 / 255.0f, 1.0f};

}  // namespace

// If the layer can't be created, the scene is still returned, only empty.
engine::Scene* ModesLayer::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (ModesLayer* layer = create()) scene->addChild(layer);
    return scene;
}

ModesLayer* ModesLayer::create() {
    return engine::createAutoreleased<ModesLayer>();
}

bool ModesLayer::init() {
    if (!Layer::init()) return false;
    engine::Director* director = engine::Director::getInstance();
    const engine::Size vs = director->getVisibleSize();
    const engine::Point vo = director->getVisibleOrigin();

    backMenu_ = addMenuBackdrop(this, kBackTag, [this](engine::Ref* sender) { menuClicked(sender); });

    std::vector<engine::MenuItem*> items;
    // Tag 0 stands for kFirstGameMode, tag 1 for the next value, and so on, so the mode values
    // must be consecutive. The tags may equal those of the bubbles, since these buttons are
    // children of the menu and the bubbles are children of the layer.
    for (int tag = 0; tag < kGameModeCount; ++tag) {
        const auto mode = static_cast<GameMode>(kFirstGameMode + tag);
        auto* button = MenuItemImageTitle::create(
            "menu_btn.png", "menu_btn.png", localized(Constant::getTitleKeyForGameMode(mode)),
            engine::TextHAlignment::Left, Constant::getColorForGameMode(mode),
            tag == 0 ? MenuItemImageTitle::kPressedGrey : kUpperModePressed,
            [this](engine::Ref* sender) { menuClicked(sender); });
        button->setTag(tag);
        button->setGamode(mode);
        items.push_back(button);
    }
    engine::Menu* modes = engine::Menu::createWithArray(items);
    modes->alignItemsVerticallyWithPadding(kModeGap);
    modes->setPosition(vo.x + vs.width / 2, vo.y + vs.height / 2);
    addChild(modes, 2);

    createBezierBubleRandom();
    return true;
}

void ModesLayer::menuClicked(engine::Ref* sender) {
    const int tag = static_cast<engine::Node*>(sender)->getTag();
    Audio::getInstance()->playBtnSelect();
    engine::log(engine::LogLevel::Info, "index:%d", tag);
    engine::Scene* next = nullptr;
    // The mode range is tested first, so kBackTag must lie outside 0 to kGameModeCount - 1, or the
    // back button would open a level list.
    if (tag >= 0 && tag < kGameModeCount) {
        next = LevelsLayer::scene(static_cast<GameMode>(kFirstGameMode + tag));
    } else if (tag == kBackTag) {
        next = SceneRoutes::menuScene();
    }
    // A tag that matches neither case leaves next null, and the screen stays.
    if (next) engine::Director::getInstance()->replaceScene(next);
}

}  // namespace game
