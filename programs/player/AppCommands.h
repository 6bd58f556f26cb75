#pragma once

#include "programs/host/driver/Script.h"

namespace player {

// Commands for the game's application: java NAME ARGS... (a native callback of the Java part's bridge class,
// as the Java part would call it), background, foreground, and audio [FILE] (the audio calls recorded so
// far).
void addAppCommands(CommandTable& table);

}  // namespace player
