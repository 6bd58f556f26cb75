#include "programs/player/Commands.h"
#include "programs/player/Options.h"
#include "programs/player/Player.h"

int main(int argc, char* argv[]) {
    return player::runPlayer(argc, argv, player::standardFlags(), player::standardCommands());
}
