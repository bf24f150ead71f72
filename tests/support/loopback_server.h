// A one-shot TCP server on 127.0.0.1 for the network tests: it accepts one
// connection, lets the test read from it first if it wants, sends a canned
// reply (in pieces with a pause between them when asked), then closes at once
// or only after holding the connection open for a while.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

using Clock = std::chrono::steady_clock;

inline double SecondsSince(Clock::time_point t) {
  return std::chrono::duration<double>(Clock::now() - t).count();
}

// A listening socket on a free port of 127.0.0.1.
inline int Listen(int& port) {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = 0;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, 4) != 0) return -1;
  socklen_t length = sizeof addr;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &length);
  port = ntohs(addr.sin_port);
  return fd;
}

// A port on 127.0.0.1 where nobody listens.
inline int RefusedPort() {
  int port = 0;
  const int fd = Listen(port);
  ::close(fd);
  return port;
}

class LoopbackServer {
 public:
  // beforeReply runs on the server thread with the accepted connection.
  explicit LoopbackServer(std::string reply, double holdSeconds = 0, size_t piece = 0, int pauseMillis = 0,
                          std::function<void(int)> beforeReply = {}) {
    listen_ = Listen(port_);
    thread_ = std::thread([=, this] {
      int c = ::accept(listen_, nullptr, nullptr);
      if (c < 0) return;
      if (beforeReply) beforeReply(c);
      for (size_t at = 0; at < reply.size();) {
        size_t n = piece == 0 ? reply.size() - at : std::min(piece, reply.size() - at);
        ssize_t sent = ::send(c, reply.data() + at, n, MSG_NOSIGNAL);
        if (sent <= 0) break;
        at += static_cast<size_t>(sent);
        if (pauseMillis > 0) std::this_thread::sleep_for(std::chrono::milliseconds(pauseMillis));
      }
      auto until = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(holdSeconds));
      while (Clock::now() < until && !stop_) std::this_thread::sleep_for(std::chrono::milliseconds(10));
      ::close(c);
    });
  }
  ~LoopbackServer() {
    stop_ = true;
    ::shutdown(listen_, SHUT_RDWR);
    thread_.join();
    ::close(listen_);
  }
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  int port() const { return port_; }

 private:
  int listen_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};
