#pragma once

#include <httplib.h>

#include <string>
#include <thread>

namespace testing_support {

// A real HTTP server on 127.0.0.1 for tests, on a port the system picked. Add handlers to server(), then
// start(); the destructor stops it and joins its thread (handlers still running must return by then).
class LocalHttpServer {
public:
    LocalHttpServer();
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    httplib::Server& server() { return server_; }
    // Returns once the server accepts connections.
    void start();
    int port() const { return port_; }
    // "http://127.0.0.1:PORT" followed by path.
    std::string url(const std::string& path) const;

    // A port on 127.0.0.1 where nothing listens: bound by the system, then closed again.
    static int unusedPort();

private:
    httplib::Server server_;
    int port_ = -1;
    std::thread thread_;
};

}  // namespace testing_support
