// IPv4 TCP sockets and a stream over them. Every wait is bounded: connects by
// their timeout, reads and writes by the stream's deadline. Nothing here logs,
// since requests and replies may carry credentials.
#include "platform/net.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <system_error>
#include <thread>

#include "platform/files.h"

namespace platform {

struct Socket {
  int fd = -1;
  ~Socket() { Close(); }
  void Close() {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
};

namespace {

using Clock = std::chrono::steady_clock;

Clock::time_point DeadlineIn(double seconds) {
  if (!(seconds > 0)) return Clock::now();
  // Bounded so that a huge value cannot overflow the clock.
  seconds = std::min(seconds, 86400.0 * 365);
  return Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

// Milliseconds left until the deadline, for poll; 0 once it has passed.
// Rounded up: poll never returns before the deadline, so its time-out is the
// deadline and never reads as a failure.
int MillisLeft(Clock::time_point deadline) {
  auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
  if (left <= 0) return 0;
  return static_cast<int>(std::min<long long>(left, 1 << 30));
}

enum class Wait { Ready, Deadline, Failed };

// Waits for the events on fd until the deadline.
Wait WaitFor(int fd, short events, Clock::time_point deadline) {
  while (true) {
    pollfd p{fd, events, 0};
    int r = ::poll(&p, 1, MillisLeft(deadline));
    if (r > 0) return Wait::Ready;
    if (r < 0 && errno != EINTR) return Wait::Failed;
    // A time-out or a signal: the clock decides whether time is left.
    if (Clock::now() >= deadline) return Wait::Deadline;
  }
}

class SocketStream final : public Stream {
 public:
  SocketStream(TSocket socket, bool autoClose, double deadlineSeconds, size_t readCap)
      : socket_(std::move(socket)), auto_close_(autoClose), deadline_(DeadlineIn(deadlineSeconds)),
        cap_(readCap) {}
  ~SocketStream() override { Close(); }

  long Read(void* buffer, long n) override {
    if (n <= 0) return 0;
    if (pos_ >= buffer_.size() && !Fill()) return 0;
    size_t count = std::min(static_cast<size_t>(n), buffer_.size() - pos_);
    std::memcpy(buffer, buffer_.data() + pos_, count);
    pos_ += count;
    return static_cast<long>(count);
  }

  long Write(const void* buffer, long n) override {
    if (n <= 0 || Fd() < 0) return 0;
    const char* bytes = static_cast<const char*>(buffer);
    long sent = 0;
    while (sent < n) {
      // MSG_NOSIGNAL: a peer that went away gives an error, never SIGPIPE.
      ssize_t r = ::send(Fd(), bytes + sent, static_cast<size_t>(n - sent), MSG_NOSIGNAL);
      if (r > 0) {
        sent += r;
        continue;
      }
      if (r < 0 && errno == EINTR) continue;
      if (r < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && WaitFor(Fd(), POLLOUT, deadline_) == Wait::Ready) {
        continue;
      }
      break;
    }
    return sent;
  }

  // Waits (until the deadline) to learn whether anything more will come.
  bool Eof() override { return pos_ >= buffer_.size() && !Fill(); }

  SocketEnd End() const { return end_; }

  long Pos() override { return static_cast<long>(consumed_ + pos_); }

  void Close() override {
    if (!ended_) end_ = SocketEnd::Failed;
    ended_ = true;
    buffer_.clear();
    pos_ = 0;
    if (auto_close_ && socket_) socket_->Close();
    socket_.reset();
  }

 private:
  int Fd() const { return socket_ ? socket_->fd : -1; }

  // Refills the buffer; false once the peer closed, the deadline passed, the
  // cap was reached or the connection failed.
  bool Fill() {
    consumed_ += buffer_.size();
    buffer_.clear();
    pos_ = 0;
    if (ended_) return false;
    SocketEnd end = SocketEnd::Failed;
    while (Fd() >= 0) {
      if (received_ >= cap_) {
        end = SocketEnd::Cap;
        break;
      }
      size_t want = std::min(sizeof chunk_, cap_ - received_);
      ssize_t r = ::recv(Fd(), chunk_, want, 0);
      if (r > 0) {
        received_ += static_cast<size_t>(r);
        buffer_.assign(chunk_, chunk_ + r);
        return true;
      }
      if (r == 0) {
        end = SocketEnd::Closed;
        break;
      }
      if (errno == EINTR) continue;
      if (errno == EAGAIN || errno == EWOULDBLOCK) {
        const Wait wait = WaitFor(Fd(), POLLIN, deadline_);
        if (wait == Wait::Ready) continue;
        end = wait == Wait::Deadline ? SocketEnd::Deadline : SocketEnd::Failed;
      }
      break;
    }
    end_ = end;
    ended_ = true;
    return false;
  }

  TSocket socket_;
  bool auto_close_;
  Clock::time_point deadline_;
  size_t cap_;
  size_t received_ = 0;
  size_t consumed_ = 0;  // bytes of earlier buffers, for Pos
  bool ended_ = false;
  SocketEnd end_ = SocketEnd::Open;
  std::string buffer_;
  size_t pos_ = 0;
  char chunk_[4096];
};

}  // namespace

TSocket CreateTCPSocket() {
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return nullptr;
  auto socket = std::make_shared<Socket>();
  socket->fd = fd;
  return socket;
}

namespace {

uint32_t SystemLookup(const std::string& host, int index) {
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* list = nullptr;
  if (::getaddrinfo(host.c_str(), nullptr, &hints, &list) != 0) return 0;
  uint32_t ip = 0;
  int i = 0;
  for (addrinfo* a = list; a != nullptr; a = a->ai_next) {
    if (a->ai_family != AF_INET) continue;
    if (i++ == index) {
      ip = ntohl(reinterpret_cast<sockaddr_in*>(a->ai_addr)->sin_addr.s_addr);
      break;
    }
  }
  ::freeaddrinfo(list);
  return ip;
}

// What a lookup and its caller share; whichever leaves last frees it.
struct Lookup {
  std::mutex mutex;
  std::condition_variable done;
  bool finished = false;
  uint32_t ip = 0;
};

}  // namespace

uint32_t HostIp(const std::string& host, int index, double timeoutSeconds) {
  if (host.empty() || index < 0) return 0;
  auto lookup = std::make_shared<Lookup>();
  auto resolve = hostLookup != nullptr ? hostLookup : SystemLookup;
  try {
    std::thread([lookup, resolve, host, index] {
      uint32_t ip = resolve(host, index);
      std::lock_guard<std::mutex> lock(lookup->mutex);
      lookup->ip = ip;
      lookup->finished = true;
      lookup->done.notify_all();
    }).detach();
  } catch (const std::system_error&) {
    return 0;  // no thread to be had: no address either
  }
  std::unique_lock<std::mutex> lock(lookup->mutex);
  lookup->done.wait_until(lock, DeadlineIn(timeoutSeconds), [&] { return lookup->finished; });
  return lookup->finished ? lookup->ip : 0;
}

std::string DottedIP(uint32_t ip) {
  return std::to_string((ip >> 24) & 255u) + "." + std::to_string((ip >> 16) & 255u) + "." +
         std::to_string((ip >> 8) & 255u) + "." + std::to_string(ip & 255u);
}

bool ConnectSocket(const TSocket& socket, uint32_t ip, int port, double timeoutSeconds) {
  if (!socket || socket->fd < 0 || ip == 0 || port <= 0 || port > 65535) return false;
  int fd = socket->fd;
  // Non-blocking from here on: the connect and every later read and write
  // wait through poll, each bounded by its own deadline.
  int flags = ::fcntl(fd, F_GETFL, 0);
  if (flags < 0 || ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) < 0) return false;
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<uint16_t>(port));
  addr.sin_addr.s_addr = htonl(ip);
  int r;
  do {
    r = ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  } while (r < 0 && errno == EINTR);
  if (r == 0) return true;
  if (errno != EINPROGRESS) return false;
  if (WaitFor(fd, POLLOUT, DeadlineIn(timeoutSeconds)) != Wait::Ready) return false;
  int error = 0;
  socklen_t length = sizeof error;
  if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0) return false;
  return error == 0;
}

void CloseSocket(const TSocket& socket) {
  if (socket) socket->Close();
}

TStream CreateSocketStream(const TSocket& socket, bool autoClose, double deadlineSeconds, size_t readCap) {
  if (!socket || socket->fd < 0) return nullptr;
  // Even a socket connected some other way must never block past the deadline.
  int flags = ::fcntl(socket->fd, F_GETFL, 0);
  if (flags < 0 || ::fcntl(socket->fd, F_SETFL, flags | O_NONBLOCK) < 0) return nullptr;
  return std::make_shared<SocketStream>(socket, autoClose, deadlineSeconds, readCap);
}

SocketEnd SocketStreamEnd(const TStream& stream) {
  auto* socket = dynamic_cast<SocketStream*>(stream.get());
  return socket != nullptr ? socket->End() : SocketEnd::Failed;
}

}  // namespace platform
