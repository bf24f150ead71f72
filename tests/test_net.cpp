// Sockets and socket streams against servers this test starts on 127.0.0.1.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>

#include "platform/files.h"
#include "platform/headless.h"
#include "platform/net.h"

using namespace platform;

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

// A listening socket on a free port of 127.0.0.1.
int Listen(int& port) {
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

// A port nothing listens on.
int RefusedPort() {
  int port = 0;
  int fd = Listen(port);
  ::close(fd);
  return port;
}

// Accepts one connection, sends `reply` (in pieces with a pause between them
// when asked), then closes at once or only after `holdSeconds`.
class Server {
 public:
  Server(std::string reply, double holdSeconds = 0, size_t piece = 0, int pauseMillis = 0) {
    listen_ = Listen(port_);
    thread_ = std::thread([=, this] {
      int c = ::accept(listen_, nullptr, nullptr);
      if (c < 0) return;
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
  ~Server() {
    stop_ = true;
    ::shutdown(listen_, SHUT_RDWR);
    thread_.join();
    ::close(listen_);
  }
  int port() const { return port_; }

 private:
  int listen_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

TStream Connect(int port, double deadline = 5.0, size_t cap = 64 * 1024) {
  TSocket socket = CreateTCPSocket();
  if (!socket || !ConnectSocket(socket, HostIp("127.0.0.1"), port, 2.0)) return nullptr;
  return CreateSocketStream(socket, true, deadline, cap);
}

}  // namespace

class NetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    headless::Reset();
    // The default action: a stray SIGPIPE would end the test program.
    std::signal(SIGPIPE, SIG_DFL);
  }
};

TEST_F(NetTest, ResolvesAndPrintsAddresses) {
  EXPECT_EQ(HostIp("127.0.0.1"), 0x7F000001u);
  EXPECT_EQ(HostIp("localhost"), 0x7F000001u);
  EXPECT_EQ(HostIp("127.0.0.1", 1), 0u);
  EXPECT_EQ(HostIp(""), 0u);
  EXPECT_EQ(HostIp("no-such-host.invalid"), 0u);
  EXPECT_EQ(DottedIP(0x7F000001u), "127.0.0.1");
  EXPECT_EQ(DottedIP(0xC0A80AFFu), "192.168.10.255");
}

TEST_F(NetTest, ConnectFailuresAreQuickAndFalse) {
  TSocket socket = CreateTCPSocket();
  ASSERT_NE(socket, nullptr);
  auto start = Clock::now();
  EXPECT_FALSE(ConnectSocket(socket, HostIp("127.0.0.1"), RefusedPort(), 5.0));
  EXPECT_LT(SecondsSince(start), 1.0);
  EXPECT_FALSE(ConnectSocket(CreateTCPSocket(), 0, 80));
  EXPECT_FALSE(ConnectSocket(CreateTCPSocket(), 0x7F000001u, 70000));
  EXPECT_FALSE(ConnectSocket(nullptr, 0x7F000001u, 80));
  // A listener whose backlog is full drops further handshakes: the wait ends
  // with the timeout.
  int port = 0;
  int full = Listen(port);
  ::listen(full, 0);
  std::vector<TSocket> queued;
  bool hung = false;
  for (int i = 0; i < 8 && !hung; ++i) {
    TSocket s = CreateTCPSocket();
    start = Clock::now();
    hung = !ConnectSocket(s, 0x7F000001u, port, 0.3);
    queued.push_back(s);
  }
  EXPECT_TRUE(hung);
  double waited = SecondsSince(start);
  EXPECT_GE(waited, 0.25);
  EXPECT_LT(waited, 2.0);
  ::close(full);
}

TEST_F(NetTest, ReadsTheReplyUntilTheServerCloses) {
  // The line break and the last line arrive in separate pieces.
  Server server("HTTP/1.0 200 OK\r\n\r\n-1\r\n", 0, 3, 20);
  TStream stream = Connect(server.port());
  ASSERT_NE(stream, nullptr);
  std::vector<std::string> lines;
  while (!Eof(stream)) lines.push_back(ReadLine(stream));
  EXPECT_EQ(lines, (std::vector<std::string>{"HTTP/1.0 200 OK", "", "-1"}));
  EXPECT_EQ(ReadByte(stream), -1);
  CloseStream(stream);
}

TEST_F(NetTest, EofWaitsForBytesStillOnTheirWay) {
  Server server("late", 0, 4, 0);
  // The server sends only after accepting, which happens after this connect.
  TStream stream = Connect(server.port());
  ASSERT_NE(stream, nullptr);
  EXPECT_FALSE(Eof(stream));
  EXPECT_EQ(ReadAll(stream), "late");
  EXPECT_TRUE(Eof(stream));
}

TEST_F(NetTest, AServerThatNeverClosesIsCutOffAtTheDeadline) {
  Server server("partial\n", 30);
  TStream stream = Connect(server.port(), 0.5);
  ASSERT_NE(stream, nullptr);
  auto start = Clock::now();
  EXPECT_EQ(ReadAll(stream), "partial\n");
  double waited = SecondsSince(start);
  EXPECT_GE(waited, 0.4);
  EXPECT_LT(waited, 2.0);
  EXPECT_TRUE(Eof(stream));
}

TEST_F(NetTest, AnOversizeReplyStopsAtTheCap) {
  Server server(std::string(1 << 20, 'x'), 5);
  TStream stream = Connect(server.port(), 5.0, 64 * 1024);
  ASSERT_NE(stream, nullptr);
  auto start = Clock::now();
  EXPECT_EQ(ReadAll(stream).size(), 64u * 1024u);
  EXPECT_TRUE(Eof(stream));
  EXPECT_LT(SecondsSince(start), 2.0);
}

TEST_F(NetTest, WritingToAClosedPeerNeverRaisesSigpipe) {
  Server server("", 0);
  TStream stream = Connect(server.port());
  ASSERT_NE(stream, nullptr);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  std::string chunk(64 * 1024, 'y');
  long total = 0;
  for (int i = 0; i < 50; ++i) total += stream->Write(chunk.data(), static_cast<long>(chunk.size()));
  // Still alive; the writes stopped short once the peer was gone.
  EXPECT_LT(total, 50L * 64 * 1024);
  CloseStream(stream);
}

TEST_F(NetTest, ClosingTheStreamClosesTheSocketWhenAsked) {
  Server first("a", 1);
  TSocket socket = CreateTCPSocket();
  ASSERT_TRUE(ConnectSocket(socket, 0x7F000001u, first.port()));
  TStream kept = CreateSocketStream(socket, false);
  CloseStream(kept);
  // Without auto-close the socket still works for a new stream.
  TStream again = CreateSocketStream(socket, true, 2.0);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(ReadByte(again), 'a');
  CloseStream(again);
  EXPECT_EQ(CreateSocketStream(socket), nullptr);
  CloseSocket(socket);  // twice is harmless
}
