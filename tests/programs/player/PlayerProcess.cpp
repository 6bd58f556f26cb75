/*
 * Runs the player through the shell and collects its exit code and output from files in the test's
 * directory.
 */
#include "tests/programs/player/PlayerProcess.h"

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace player_testing {

PlayerOutcome runPlayer(const testing_support::TempDir& dir, const std::string& args,
                        const std::string& script) {
    std::string command = std::string(PLAYER_EXECUTABLE) + " " + args;
    if (!script.empty()) {
        // The temporary stream closes at the end of this statement, so the script is complete on
        // disk before the player starts.
        std::ofstream(dir.file("s.txt")) << script;
        command += " --script " + dir.file("s.txt");
    }
    // Comes last, after args, which the shell splits and may itself contain a redirection of
    // standard input.
    command += " >" + dir.file("out.txt") + " 2>" + dir.file("err.txt");
    const int status = std::system(command.c_str());
    PlayerOutcome outcome;
    outcome.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    outcome.out = readFile(dir.file("out.txt"));
    outcome.err = readFile(dir.file("err.txt"));
    return outcome;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace player_testing
