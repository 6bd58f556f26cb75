/*
 * Waits for a shell command to end, then reads its two output streams back from files.
 */
#include "tests/support/ShellCommand.h"

#include <sys/wait.h>

#include <cstdlib>

#include "tests/support/TextFiles.h"

namespace testing_support {

CommandOutcome runCaught(const TempDir& dir, const std::string& command) {
    const std::string caught = command + " >'" + dir.file("out.txt") + "' 2>'" + dir.file("err.txt") + "'";
    const int status = std::system(caught.c_str());
    CommandOutcome outcome;
    // std::system returns a wait status, so `exit 3` becomes 3 only through WEXITSTATUS.
    outcome.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    outcome.out = readFile(dir.file("out.txt"));
    outcome.err = readFile(dir.file("err.txt"));
    return outcome;
}

}  // namespace testing_support
