#include "game/ModeChoice.h"

#include "board/StarMatrix.h"
#include "data/CatalogueKeys.h"
#include "data/GameData.h"
#include "engine/base/Log.h"
#include "game/GameLayer.h"
#include "game/LevelCoins.h"
#include "game/PauseBgLayer.h"
#include "util/Audio.h"
#include "util/Constant.h"
#include "util/LocalizeUtils.h"
#include "util/PictureSets.h"
#include "util/TextFormat.h"

namespace game {

namespace {
constexpr int kStripZOrder = 2;
}  // namespace

void ModeChoice::openStrip() {
    Audio::getInstance()->playBtnSelect();
    PauseBgLayer* strip = PauseBgLayer::create();
    if (!strip) return;
    strip->setAnchorPoint({0, 0});
    strip->setOpacity(100);
    strip->setPosition(0, 0);
    screen_.addChild(strip, kStripZOrder);
    strip->setGameLayer(&screen_);
    strip->setPauseType(PauseLayer::PauseTypeModes);
    strip->setTag(kStripTag);
}

void ModeChoice::choose(int index) {
    engine::log(engine::LogLevel::Info, "onCustomEvent data = %d", index);
    GameData* data = GameData::getInstance();
    engine::VariantVector modes = data->getModeList();
    if (index < 0 || static_cast<size_t>(index) >= modes.size()) return;
    engine::VariantMap& record = modes[static_cast<size_t>(index)].asMap();
    const bool owned = data->bBuyed(record);
    if (!owned && !data->isCoinsEnough(kModeCost)) {
        // The alert names the picture set asked for, not a hint.
        const auto mode = static_cast<GameMode>(kFirstGameMode + index);
        coins_.alertCoinsNeeded(localized(Constant::getTitleKeyForGameMode(mode)) +
                                formatText(localized("set costs"), {kModeCost}));
        return;
    }
    engine::Node* strip = screen_.getChildByTag(kStripTag);
    if (strip && strip->getParent() == &screen_) strip->removeFromParent();
    // The record's own directory when it names one, else the set's prefix.
    std::string directory = record.get(ModeKey::kDir).asString();
    if (directory.empty()) directory = picture_sets::prefixAt(index);
    if (!owned) {
        record[ModeKey::kBuy] = "1";
        data->setModeList(modes);
        data->saveSquareItems();
        // The catalogue is read back from its own copy only: without this the purchase would be lost at the
        // next start unless a level were passed first.
        data->saveItems(kWordsItemsFile, data->getModeList());
    }
    data->setDefaultDirectory(directory);
    if (StarMatrix* board = screen_.getStarMatrix()) board->refreshByMode();
    if (!owned) {
        screen_.costStars(kModeCost);
        screen_.refreshMenu();
        coins_.showCostSoon(kModeCost);
    }
}

}  // namespace game
