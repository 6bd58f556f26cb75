/*
 * Serves handler-written bytes to TCP clients from one background thread. The constructor listens
 * and starts serve(), which accepts a connection and passes it to answer(); that reads the request
 * head and runs the handler on a Connection. The loops and pause() watch the shared stopping_
 * flag, so the destructor can end them and join the thread.
 */
#include "tests/support/RawTcpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace testing_support {

namespace {

// The longest a single poll waits before its loop looks at stopping_ again.
constexpr int kPollMs = 20;

}  // namespace

bool RawTcpServer::Connection::write(std::string_view bytes) {
    while (!bytes.empty()) {
        if (server_.stopping_) return false;
        pollfd ready{fd_, POLLOUT, 0};
        if (poll(&ready, 1, kPollMs) <= 0) continue;
        // MSG_NOSIGNAL makes a vanished peer an error result; otherwise SIGPIPE could end the test
        // process.
        const ssize_t sent = send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent <= 0) return false;
        server_.written_ += static_cast<size_t>(sent);
        // send may take less than offered: if 60 of 100 bytes go, the next round sends the other
        // 40.
        bytes.remove_prefix(static_cast<size_t>(sent));
    }
    return true;
}

bool RawTcpServer::Connection::pause(std::chrono::milliseconds time) {
    std::unique_lock<std::mutex> lock(server_.mutex_);
    // wait_for returns the predicate's value, so a full wait gives true and a stop gives false.
    return !server_.stopped_.wait_for(lock, time, [this] { return server_.stopping_.load(); });
}

RawTcpServer::RawTcpServer(Handler handler) : handler_(std::move(handler)) {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    // sin_port is still zero, so the system picks the port and getsockname reads it back.
    if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        listen(listener_, 8) != 0 ||
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        if (listener_ >= 0) close(listener_);
        throw std::runtime_error("could not listen on 127.0.0.1");
    }
    port_ = ntohs(address.sin_port);
    // Started last, because serve() uses listener_ at once.
    thread_ = std::thread([this] { serve(); });
}

RawTcpServer::~RawTcpServer() {
    {
        // Setting the flag under the mutex keeps pause() from missing the notification between its
        // check and its wait.
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    stopped_.notify_all();
    // Joined before the close, since serve() still polls the listener until it ends.
    thread_.join();
    close(listener_);
}

void RawTcpServer::serve() {
    while (!stopping_) {
        pollfd ready{listener_, POLLIN, 0};
        if (poll(&ready, 1, kPollMs) <= 0) continue;
        const int fd = accept(listener_, nullptr, nullptr);
        if (fd < 0) continue;
        answer(fd);
        close(fd);
    }
}

// Reads up to the end of the request head (a version check's request has no body), then lets the handler
// write.
void RawTcpServer::answer(int fd) {
    std::string head;
    char buffer[4096];
    // The size cap ends the reading of a head that never finishes; the handler then answers
    // anyway.
    while (head.find("\r\n\r\n") == std::string::npos && head.size() < 65536 && !stopping_) {
        pollfd ready{fd, POLLIN, 0};
        if (poll(&ready, 1, kPollMs) <= 0) continue;
        const ssize_t got = recv(fd, buffer, sizeof(buffer), 0);
        // A peer that leaves before its head is complete gets no handler call.
        if (got <= 0) return;
        head.append(buffer, static_cast<size_t>(got));
    }
    Connection connection(*this, fd);
    handler_(connection);
    // Tells the client that the answer is over; serve() then closes the socket.
    shutdown(fd, SHUT_WR);
}

}  // namespace testing_support
