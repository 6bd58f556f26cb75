/*
 * Builds the player's shell command, saving the script first so that the file exists when the
 * player starts.
 */
#include "tests/programs/player/PlayerProcess.h"

#include "tests/support/TextFiles.h"

namespace player_testing {

PlayerOutcome runPlayer(const testing_support::TempDir& dir, const std::string& args,
                        const std::string& script) {
    std::string command = std::string(PLAYER_EXECUTABLE) + " " + args;
    // Without a script, `args` may carry its own --script.
    if (!script.empty()) {
        testing_support::writeFile(dir.file("s.txt"), script);
        command += " --script " + dir.file("s.txt");
    }
    return testing_support::runCaught(dir, command);
}

}  // namespace player_testing
