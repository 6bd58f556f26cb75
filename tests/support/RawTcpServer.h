#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace testing_support {

// A plain TCP server on 127.0.0.1, on a port the system picked, that reads each connection's request head
// and then writes whatever its handler writes, byte for byte: for answers no HTTP library would give (wrong
// lengths, endless or dripping bodies, garbage). Connections are served one at a time.
class RawTcpServer {
public:
    class Connection {
    public:
        // False once the peer has gone or the server stops.
        bool write(std::string_view bytes);
        // Waits for time; false at once when the server stops.
        bool pause(std::chrono::milliseconds time);

    private:
        friend class RawTcpServer;
        Connection(RawTcpServer& server, int fd) : server_(server), fd_(fd) {}
        RawTcpServer& server_;
        int fd_;
    };
    using Handler = std::function<void(Connection& connection)>;

    explicit RawTcpServer(Handler handler);
    // Stops: a handler still writing returns at its next write or pause.
    ~RawTcpServer();
    RawTcpServer(const RawTcpServer&) = delete;
    RawTcpServer& operator=(const RawTcpServer&) = delete;

    // "127.0.0.1:PORT".
    std::string host() const { return "127.0.0.1:" + std::to_string(port_); }
    // Bytes the handlers wrote so far.
    size_t bytesWritten() const { return written_; }

private:
    void serve();
    void answer(int fd);

    Handler handler_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<size_t> written_{0};
    std::mutex mutex_;
    std::condition_variable stopped_;
    std::thread thread_;
};

}  // namespace testing_support
