// A one-thread HTTP server on 127.0.0.1 for tests: answers every request with a fixed reply, or never answers.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>

namespace engine::test {

// The constructor returns with the socket already listening, so a test can use Url() at once.
// Connections are served one after another on the server's own thread; others wait in the listen
// queue.
class LocalHttpServer {
public:
    struct Reply {
        int status = 200;
        std::string body;
        /// Accept the connection and read the request, but never answer (a server that hangs).
        bool silent = false;
    };

    // The port stays 0 in the zeroed address, so the system picks a free one and getsockname reads
    // it back. The thread starts last, when the socket and reply it uses are ready.
    explicit LocalHttpServer(Reply reply) : reply_(std::move(reply)) {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(listener_, 8);
        socklen_t length = sizeof address;
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    // The order matters: the thread must have left accept before the descriptor is closed. With a
    // silent reply, the join also waits until the client hangs up.
    ~LocalHttpServer() {
        shutdown(listener_, SHUT_RDWR);  // wakes the blocked accept
        thread_.join();
        close(listener_);
    }
    // The thread holds a pointer to this object, so it can be neither copied nor moved.
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    std::string Url(const std::string& path = "/") const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    // Counts accepted connections, before anything is read from them; silent ones count too.
    int requests() const { return requests_; }

    /// A port on 127.0.0.1 where nothing listens: bound, then closed at once.
    static int ClosedPort() {
        const int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
        // The socket never listened, so once it is closed a connection attempt is refused. The
        // port number is already in the address.
        close(fd);
        return ntohs(address.sin_port);
    }

private:
    void Serve() {
        for (;;) {
            const int client = accept(listener_, nullptr, nullptr);
            // The way out of the loop: accept fails once the destructor has shut the listener
            // down.
            if (client < 0) return;
            ++requests_;
            ReadRequest(client);
            if (reply_.silent) {
                char sink[256];
                // Reads and discards until the client closes, which keeps the connection open
                // without an answer.
                while (recv(client, sink, sizeof sink, 0) > 0) {
                }
            } else {
                const std::string answer = "HTTP/1.1 " + std::to_string(reply_.status) +
                                           " Reply\r\nContent-Type: application/json\r\nContent-Length: " +
                                           std::to_string(reply_.body.size()) + "\r\nConnection: close\r\n\r\n" +
                                           reply_.body;
                // Without MSG_NOSIGNAL, a client that has already hung up would raise SIGPIPE and
                // end the test process.
                send(client, answer.data(), answer.size(), MSG_NOSIGNAL);
            }
            close(client);
        }
    }
    static void ReadRequest(int client) {
        std::string request;
        char buffer[1024];
        // Searches everything received so far, so a blank line split between two reads is still
        // found. A request body is not waited for.
        while (request.find("\r\n\r\n") == std::string::npos) {
            const ssize_t n = recv(client, buffer, sizeof buffer, 0);
            if (n <= 0) return;
            request.append(buffer, static_cast<std::size_t>(n));
        }
    }

    Reply reply_;
    int listener_ = -1;
    int port_ = 0;
    // Written by the server thread and read by the test's thread, hence atomic.
    std::atomic<int> requests_{0};
    std::thread thread_;
};

}  // namespace engine::test
