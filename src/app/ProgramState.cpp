#include "app/ProgramState.h"

#include "data/GameData.h"
#include "engine/core/EngineState.h"
#include "util/Audio.h"
#include "util/LocalizeUtils.h"
#include "util/SceneRoutes.h"

namespace game {

void resetProgramState() {
    // The engine first: destroying the scenes may still reach the game's singletons.
    engine::resetEngineState();
    GameData::destroyInstance();
    LocalizeUtils::destroyInstance();
    Audio::destroyInstance();
    SceneRoutes::clear();
}

}  // namespace game
