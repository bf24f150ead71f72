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
#include "support/loopback_server.h"

using namespace platform;

namespace {

using Server = LoopbackServer;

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
  EXPECT_EQ(SocketStreamEnd(stream), SocketEnd::Closed);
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

// poll counts whole milliseconds: a deadline between two of them must still
// end as the deadline, never as a failed connection.
TEST_F(NetTest, ADeadlineBetweenMillisecondsEndsAsTheDeadline) {
  Server server("", 5);
  for (double deadline : {0.0004, 0.0015, 0.0209, 0.1005}) {
    TStream stream = Connect(server.port(), deadline);
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(ReadAll(stream), "");
    EXPECT_EQ(SocketStreamEnd(stream), SocketEnd::Deadline) << deadline;
    CloseStream(stream);
  }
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
