#pragma once

#include "programs/host/driver/Script.h"

namespace player {

// The driver's own commands: wait, settle, down, move, up, tap, drag, dump, shot, event, quit.
CommandTable standardCommands();

}  // namespace player
