#pragma once

namespace engine {

// Puts every program-wide part of the engine back as a fresh program finds it: the scene runner (no scene,
// listeners, schedules or actions; the default frame), no HTTP transfers and default limits, no main-thread
// tasks, no audio engine, no Java bridge nor native callbacks, the recording message-box presenter with no
// boxes, no view, no language, version or date override, the default random seed, the default resource and
// writable directories, a settings store that reads its file anew at first use, and an empty texture cache.
//
// A program-wide singleton or override of the engine is reset here and nowhere else; the game adds its own
// (see app/ProgramState.h). Tests run it before and after each case, the player when it closes.
void resetEngineState();

}  // namespace engine
