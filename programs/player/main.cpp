/*
 * Builds the script command table from the standard commands and three added groups, then hands it
 * with the standard flags to runPlayer, whose result becomes the exit code.
 */
#include "programs/host/driver/GameCommands.h"
#include "programs/player/AppCommands.h"
#include "programs/player/BridgeCommands.h"
#include "programs/player/Commands.h"
#include "programs/player/Options.h"
#include "programs/player/Player.h"

int main(int argc, char* argv[]) {
    player::CommandTable commands = player::standardCommands();
    player::addAppCommands(commands);
    player::addBridgeCommands(commands);
    player::addGameCommands(commands);
    return player::runPlayer(argc, argv, player::standardFlags(), commands);
}
