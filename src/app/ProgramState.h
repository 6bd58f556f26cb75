#pragma once

namespace game {

// Puts the whole program back as it was before start-up: first the engine (engine/core/EngineState.h, which
// also releases the scenes), then the game's singletons and registrations: the data store, the string table,
// the sounds, the scene routes.
//
// A new program-wide singleton or override is reset here (or, for the engine's, in resetEngineState) and
// nowhere else. Test fixtures run it before and after each case; the player runs it when it closes.
void resetProgramState();

}  // namespace game
