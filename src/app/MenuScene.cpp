/*
 * Assembles the main menu's scene: create() hands out an autoreleased object, and init() settles
 * the music before attaching the menu layer.
 */
#include "app/MenuScene.h"

#include "data/GameData.h"
#include "menus/MenuLayer.h"
#include "util/Audio.h"

namespace game {

MenuScene* MenuScene::create() {
    return engine::createAutoreleased<MenuScene>();
}

bool MenuScene::init() {
    if (!Scene::init()) return false;
    Audio* audio = Audio::getInstance();
    if (GameData::getInstance()->bMusicOn() && !audio->isBackgroundMusicPlaying())
        audio->resumeBackgroundMusic();
    menuLayer_ = MenuLayer::create();
    // Stopping here keeps a null child out of addChild.
    if (!menuLayer_) return false;
    addChild(menuLayer_, 0);
    return true;
}

}  // namespace game
