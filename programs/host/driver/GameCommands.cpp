#include "programs/host/driver/GameCommands.h"

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "board/StarMatrix.h"
#include "data/CatalogueKeys.h"
#include "data/GameData.h"
#include "engine/core/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Menu.h"
#include "game/GameFinishedLayer.h"
#include "game/GameLayer.h"
#include "game/ResultPanel.h"
#include "programs/host/SceneDump.h"
#include "programs/host/driver/Driver.h"
#include "programs/host/overlays/OverlayHost.h"
#include "ui/AlertBgLayer.h"

namespace player {

namespace {

// How long autoplay waits for a screen before it gives up, in frames of virtual time.
constexpr int kPatienceFrames = 60 * 10;
// Frames per step from one cell to the next while tracing.
constexpr int kFramesPerStep = 3;
// The guide starts one second after a new board; tracing after it keeps its target in place.
constexpr int kFramesBeforeTracing = 66;

game::GameLayer* runningGameLayer() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    for (engine::Node* child : scene->getChildren())
        if (auto* layer = dynamic_cast<game::GameLayer*>(child)) return layer;
    return nullptr;
}

template <typename T>
T* childOf(engine::Node* node) {
    for (engine::Node* child : node->getChildren())
        if (auto* found = dynamic_cast<T*>(child)) return found;
    return nullptr;
}

// Runs frames until `ready` answers true, at most kPatienceFrames.
template <typename Ready>
bool waitFor(Driver& driver, Ready ready) {
    for (int frame = 0; frame < kPatienceFrames; ++frame) {
        if (ready()) return true;
        driver.runFrames(1);
    }
    return ready();
}

// The process's own resident memory (anonymous pages: heap, stacks) in KB, or -1 where /proc cannot tell.
// Mapped files (code, the font files the glyph rasteriser reads) are left out: their pages come and go with
// the page cache, not with what the game keeps. Free heap pages go back to the system first, so the figure
// follows the memory in use rather than what the allocator keeps in reserve.
long residentKilobytes() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("RssAnon:", 0) == 0) return std::strtol(line.c_str() + 8, nullptr, 10);
    }
    return -1;
}

// What covers the board and takes its touches, as a name for messages ("AlertBgLayer", "the Java part's
// purchase card"), or empty: the Java part's cards on the overlays layer, else a veil (a visible colour
// layer: every dialog and toast of the game draws one) over the game layer or in it.
std::string coveringDialog(game::GameLayer* layer) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return {};
    if (engine::Node* overlays = scene->getChildByName(OverlayHost::kLayerName)) {
        for (engine::Node* card : overlays->getChildren())
            if (card->isVisible()) return "the Java part's " + card->getName() + " card";
    }
    for (engine::Node* parent : {static_cast<engine::Node*>(scene), static_cast<engine::Node*>(layer)}) {
        for (engine::Node* child : parent->getChildren()) {
            if (child == layer || !child->isVisible()) continue;
            if (dynamic_cast<engine::LayerColor*>(child)) return native::SceneDump::typeName(*child);
        }
    }
    return {};
}

// Traces every idiom still on the running board; the game layer, or null.
game::GameLayer* traceRunningBoard(Driver& driver, std::string& error) {
    game::GameLayer* layer = nullptr;
    if (!waitFor(driver, [&] { return (layer = runningGameLayer()) && layer->getStarMatrix(); })) {
        error = "no game screen with a board is running";
        return nullptr;
    }
    driver.runFrames(kFramesBeforeTracing);
    for (;;) {
        if (layer->isTimeOut()) {
            error = "the level timed out before its board was solved";
            return nullptr;
        }
        const std::vector<std::vector<engine::Point>> idioms = layer->getStarMatrix()->placedIdiomCells();
        if (idioms.empty()) break;
        const std::vector<engine::Point>& cells = idioms.front();
        // A level whose words are empty lays idioms of no cells: nothing to trace, and no way to pass.
        if (cells.empty()) {
            error =
                "the board holds an idiom of no cells (its level's words are empty), which no touch can "
                "trace";
            return nullptr;
        }
        const size_t before = idioms.size();
        if (!driver.drag(cells, kFramesPerStep * static_cast<int>(cells.size() - 1), error)) return nullptr;
        driver.runFrames(1);
        if (layer->getStarMatrix()->placedIdiomCells().size() >= before) {
            const std::string dialog = coveringDialog(layer);
            error = dialog.empty() ? "tracing an idiom along its cells did not find it"
                                   : "the board is covered by " + dialog + ", which took the touches";
            return nullptr;
        }
    }
    return layer;
}

// Traces every idiom still on the running board and waits for the passed screen.
game::GameFinishedLayer* solveRunningBoard(Driver& driver, std::string& error) {
    game::GameLayer* layer = traceRunningBoard(driver, error);
    if (!layer) return nullptr;
    game::GameFinishedLayer* screen = nullptr;
    // The passed screen comes a second after the last idiom and then scales in, up to the scale that fits
    // the screen (below 1 on screens shorter than 9:16).
    const float shownScale = game::ResultPanel::fitScale();
    if (!waitFor(driver, [&] {
            screen = childOf<game::GameFinishedLayer>(layer);
            return screen && screen->panel().container->getScale() >= shownScale;
        })) {
        error = "no level-passed screen appeared";
        return nullptr;
    }
    return screen;
}

// The interstitial advert of the desktop stand-in (shown headless with --overlays), or null.
engine::Node* interstitialOnShow() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    engine::Node* overlays = scene ? scene->getChildByName(OverlayHost::kLayerName) : nullptr;
    return overlays ? overlays->getChildByName("interstitial") : nullptr;
}

// Taps away the adverts that a result screen may have asked for; they would swallow the tap on next.
bool dismissAdverts(Driver& driver, std::string& error) {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    while (interstitialOnShow()) {
        if (!driver.tap({visible.width / 2, visible.height / 2}, error)) return false;
        driver.runFrames(1);
    }
    return true;
}

bool pressNext(Driver& driver, game::GameFinishedLayer* screen, std::string& error) {
    if (!dismissAdverts(driver, error)) return false;
    engine::Node* next = screen->panel().menu->getChildByTag(1);
    const engine::Point at = next->getParent()->convertToWorldSpace(next->getPosition());
    game::GameLayer* before = runningGameLayer();
    if (!driver.tap(at, error)) return false;
    if (!waitFor(driver, [&] { return runningGameLayer() && runningGameLayer() != before; })) {
        error = "the next button opened no new level";
        return false;
    }
    return true;
}

// The daily puzzle ends with the prize alert instead of the passed screen.
bool solveDailyPuzzle(Driver& driver, std::string& error) {
    game::GameLayer* layer = traceRunningBoard(driver, error);
    if (!layer) return false;
    if (!waitFor(driver, [&] {
            auto* alert = dynamic_cast<game::AlertBgLayer*>(layer->getChildByTag(game::GameLayer::kPrizeTag));
            return alert && alert->alertLayer->getScale() >= 1.0f;
        })) {
        error = "no prize alert appeared";
        return false;
    }
    std::printf("autoplay: daily puzzle solved, %d coins\n", game::GameData::getInstance()->stars);
    std::fflush(stdout);
    return true;
}

bool autoplay(Driver& driver, long long levels, std::string& error) {
    game::GameLayer* running = nullptr;
    waitFor(driver, [&] { return (running = runningGameLayer()) != nullptr; });
    if (running && !running->bFromLevelList) {
        if (levels > 1) {
            error = "the daily puzzle has no next level";
            return false;
        }
        return solveDailyPuzzle(driver, error);
    }
    const long long rounds = levels > 0 ? levels : 1;
    for (long long round = 1; round <= rounds; ++round) {
        game::GameFinishedLayer* screen = solveRunningBoard(driver, error);
        if (!screen) return false;
        const std::string id = runningGameLayer()->getLevelMap().get(game::LevelKey::kId).asString();
        std::printf("autoplay: level %s passed (%lld of %lld), %d stars, resident %ld KB\n", id.c_str(),
                    round, rounds, screen->getStarsToShow(), residentKilobytes());
        std::fflush(stdout);
        if (levels > 0 && !pressNext(driver, screen, error)) return false;
    }
    return true;
}

}  // namespace

namespace {

// "its levels are 0 to 999", from the ids of every mode's levels; "it holds no levels" when none has a
// number.
std::string catalogueRange() {
    long long low = 0, high = -1;
    for (game::GameMode mode = static_cast<game::GameMode>(game::kFirstGameMode); mode <= game::kLastGameMode;
         mode = static_cast<game::GameMode>(mode + 1)) {
        const engine::VariantMap modeMap = game::GameData::getInstance()->getModeMapByGameMode(mode);
        for (const engine::Variant& entry : modeMap.get(game::ModeKey::kLevels).asVector()) {
            const std::string id = entry.asMap().get(game::LevelKey::kId).asString();
            char* end = nullptr;
            const long long number = std::strtoll(id.c_str(), &end, 10);
            if (id.empty() || *end) continue;
            if (high < low) low = high = number;
            low = std::min(low, number);
            high = std::max(high, number);
        }
    }
    if (high < low) return "it holds no levels";
    return "its levels are " + std::to_string(low) + " to " + std::to_string(high);
}

}  // namespace

bool openLevelScene(const std::string& id, std::string& error) {
    game::GameData* data = game::GameData::getInstance();
    for (game::GameMode mode = static_cast<game::GameMode>(game::kFirstGameMode); mode <= game::kLastGameMode;
         mode = static_cast<game::GameMode>(mode + 1)) {
        const engine::VariantMap modeMap = data->getModeMapByGameMode(mode);
        for (const engine::Variant& entry : modeMap.get(game::ModeKey::kLevels).asVector()) {
            engine::VariantMap level = entry.asMap();
            if (level.get(game::LevelKey::kId).asString() != id) continue;
            game::GameLayer::openLevel(mode, level, true);
            return true;
        }
    }
    error = "the catalogue has no level \"" + id + "\"; " + catalogueRange();
    return false;
}

void addGameCommands(CommandTable& table) {
    // The dump names the running level, so that scripts can follow the next and replay buttons.
    native::SceneDump::shared().addDescriber([](const engine::Node& node, native::JsonWriter& json) {
        const auto* layer = dynamic_cast<const game::GameLayer*>(&node);
        if (!layer) return;
        json.Key("levelId");
        json.String(layer->getLevelMap().get(game::LevelKey::kId).asString().c_str());
        json.Key("gameMode");
        json.Int(layer->getGameMode());
        json.Key("timeOut");
        json.Bool(layer->isTimeOut());
        // What a test traces by touches: each idiom still on the board, its cells' centres in order.
        json.Key("idioms");
        json.StartArray();
        if (const game::StarMatrix* matrix = layer->getStarMatrix()) {
            for (const std::vector<engine::Point>& cells : matrix->placedIdiomCells()) {
                json.StartArray();
                for (const engine::Point& p : cells) {
                    json.StartArray();
                    json.Double(p.x);
                    json.Double(p.y);
                    json.EndArray();
                }
                json.EndArray();
            }
        }
        json.EndArray();
    });
    table.add({"autoplay", "autoplay [N]",
               [](const std::vector<std::string>& args, std::string& error) -> ScriptAction {
                   long long levels = 0;
                   if (args.size() > 1) {
                       error = "expected at most one N";
                       return {};
                   }
                   if (args.size() == 1) {
                       if (!parseInteger(args[0], "N", levels, error)) return {};
                       if (levels < 1) {
                           error = "N must be at least 1";
                           return {};
                       }
                   }
                   return [levels](Driver& d, std::string& e) { return autoplay(d, levels, e); };
               }});
}

}  // namespace player
