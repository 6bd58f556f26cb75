#pragma once

#include <sys/types.h>

#include <cstdio>
#include <string>
#include <vector>

namespace testing_support {

// The built programs/version-service as a child process on a port the system picked (--port 0), with extra
// flags; stopped when this dies.
class VersionServiceProcess {
public:
    static const std::string kProgram;

    explicit VersionServiceProcess(const std::vector<std::string>& extraArguments = {});
    ~VersionServiceProcess();
    VersionServiceProcess(const VersionServiceProcess&) = delete;
    VersionServiceProcess& operator=(const VersionServiceProcess&) = delete;

    // -1 when the service did not start.
    int port() const { return port_; }
    // "127.0.0.1:PORT", the form of the game's host setting.
    std::string host() const { return "127.0.0.1:" + std::to_string(port_); }
    // The next line the service printed (one per request it saw), without its line break; "" at its end.
    std::string nextLine();

private:
    pid_t pid_ = -1;
    FILE* output_ = nullptr;
    int port_ = -1;
};

}  // namespace testing_support
