/*
 * Runs the service as a child process and reads its standard output through a pipe. The
 * constructor takes the port from the first printed line, so later nextLine calls begin with the
 * line after it. When the pipe, the spawn or that line fails, the port stays -1 and nothing is
 * thrown.
 */
#include "tests/support/VersionServiceProcess.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace testing_support {

const std::string VersionServiceProcess::kProgram =
    TEST_BINARY_DIR "/programs/version-service/version-service";

VersionServiceProcess::VersionServiceProcess(const std::vector<std::string>& extraArguments) {
    std::vector<std::string> arguments = {kProgram, "--port", "0"};
    arguments.insert(arguments.end(), extraArguments.begin(), extraArguments.end());
    std::vector<char*> argv;
    // argv points into these strings, so `arguments` must stay unchanged and alive until the spawn
    // returns.
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    if (posix_spawn(&pid_, kProgram.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its copy of the write end, or reading would never reach the end of
    // output after the child exits.
    close(pipeEnds[1]);
    output_ = fdopen(pipeEnds[0], "r");
    // "version-service listening on http://127.0.0.1:PORT"
    const std::string prefix = "version-service listening on http://127.0.0.1:";
    // Blocks until the service prints a line or closes its output.
    const std::string first = pid_ > 0 ? nextLine() : std::string();
    if (first.rfind(prefix, 0) == 0) port_ = std::stoi(first.substr(prefix.size()));
}

VersionServiceProcess::~VersionServiceProcess() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        // Collects the exit status so that no zombie process stays behind.
        waitpid(pid_, nullptr, 0);
    }
    if (output_) std::fclose(output_);
}

std::string VersionServiceProcess::nextLine() {
    char line[1024] = {};
    if (!output_ || !std::fgets(line, sizeof(line), output_)) return {};
    std::string text = line;
    // A last line that ends without a line break is returned whole.
    if (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}

}  // namespace testing_support
