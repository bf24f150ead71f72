// The HTTP form client against servers this test starts on 127.0.0.1.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "platform/headless.h"
#include "platform/net.h"
#include "support/loopback_server.h"
#include "util/TWeb.h"

namespace {

// Reads one request whole (header, body and the two CR LF after it, going by
// its Content-length), answers with `reply` in pieces, then closes, or holds
// the connection open for `holdSeconds`.
class FormServer {
 public:
  explicit FormServer(std::string reply, double holdSeconds = 0, size_t piece = 0, int pauseMillis = 0)
      : server_(std::move(reply), holdSeconds, piece, pauseMillis, [this](int c) { ReadRequest(c); }) {}
  int port() const { return server_.port(); }
  std::string request() {
    std::lock_guard<std::mutex> lock(mutex_);
    return request_;
  }

 private:
  static bool Complete(const std::string& got) {
    size_t end = got.find("\r\n\r\n");
    if (end == std::string::npos) return false;
    size_t at = got.find("Content-length: ");
    if (at == std::string::npos) return true;
    size_t length = std::strtoul(got.c_str() + at + 16, nullptr, 10);
    return got.size() >= end + 4 + length + 4;
  }

  void ReadRequest(int c) {
    std::string got;
    char buffer[4096];
    while (!Complete(got)) {
      pollfd p{c, POLLIN, 0};
      if (::poll(&p, 1, 2000) <= 0) break;
      ssize_t n = ::recv(c, buffer, sizeof buffer, 0);
      if (n <= 0) break;
      got.append(buffer, static_cast<size_t>(n));
    }
    std::lock_guard<std::mutex> lock(mutex_);
    request_ = got;
  }

  std::mutex mutex_;
  std::string request_;
  // Last, so that its thread starts after the members above exist and is
  // joined before they go.
  LoopbackServer server_;
};

const char* const AGENT = "Glorboidz V1.0 test";
const std::vector<std::string> FORM = {"id", "2", "data", "0A1B"};

}  // namespace

class WebTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::headless::Reset();
    std::signal(SIGPIPE, SIG_DFL);
  }
};

TEST_F(WebTest, SendsTheExactRequest) {
  FormServer server("HTTP/1.0 200 OK\r\n\r\n1");
  EXPECT_EQ(TWeb::Post(AGENT, "127.0.0.1", "/sendscore/", server.port(), FORM), "1");
  EXPECT_EQ(server.request(),
            "POST /sendscore/ HTTP/1.0\r\n"
            "Accept: */*\r\n"
            "Host: 127.0.0.1\r\n"
            "Content-type: application/x-www-form-urlencoded\r\n"
            "User-agent: Glorboidz V1.0 test\r\n"
            "Content-length: 15\r\n"
            "Pragma: no-cache\r\n"
            "Connection: keep-alive\r\n"
            "\r\n"
            "id=2&data=0A1B&\r\n"
            "\r\n");
}

TEST_F(WebTest, FormsAreCleanedAndCounted) {
  {
    FormServer server("ok");
    TWeb::Post(AGENT, "localhost", "/sendlogin/", server.port(), {"na me", "a b&c%d'e\"f=+/|"});
    std::string request = server.request();
    EXPECT_NE(request.find("Host: localhost\r\n"), std::string::npos);
    EXPECT_NE(request.find("Content-length: 18\r\n"), std::string::npos);
    EXPECT_EQ(request.substr(request.size() - 26), "\r\n\r\nna_me=a_bcdef=+/|&\r\n\r\n");
  }
  {
    // An empty form: an empty body, still followed by two more CR LF.
    FormServer server("ok");
    TWeb::Post(AGENT, "127.0.0.1", "/x/", server.port(), {});
    std::string request = server.request();
    EXPECT_NE(request.find("Content-length: 0\r\n"), std::string::npos);
    EXPECT_EQ(request.substr(request.size() - 8), "\r\n\r\n\r\n\r\n");
  }
  EXPECT_EQ(TWeb::esc("a b&c%d"), "a_bcd");
  EXPECT_EQ(TWeb::esc("'\"&%"), "");
  EXPECT_EQ(TWeb::esc("x=y+z/1|2"), "x=y+z/1|2");
}

TEST_F(WebTest, TheLastLineOfTheReplyWhateverTheTiming) {
  struct Case {
    const char* what;
    std::string reply;
    std::string result;
  } cases[] = {
      {"body without a final break", "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\nscore saved", "score saved"},
      {"refusal with a final break", "HTTP/1.0 200 OK\r\n\r\n-1\r\n", "-1"},
      {"LF only", "HTTP/1.0 200 OK\n\n-1\n", "-1"},
      {"CR inside the line", "a\r\nb\rc", "bc"},
      {"zero bytes end lines", std::string("a\0-1\0", 5), "-1"},
      {"trailing empty lines", "abc\r\n\r\n", "abc"},
      {"a refusal followed by a blank line", "HTTP/1.0 200 OK\r\n\r\n-1\r\n\r\n", "-1"},
      {"nothing at all", "", ""},
  };
  for (const auto& c : cases) {
    // All at once, and one byte at a time with pauses: the same answer.
    for (size_t piece : {size_t{0}, size_t{1}}) {
      FormServer server(c.reply, 0, piece, piece == 0 ? 0 : 2);
      EXPECT_EQ(TWeb::Post(AGENT, "127.0.0.1", "/sendscore/", server.port(), FORM), c.result)
          << c.what << (piece ? ", byte by byte" : "");
    }
  }
}

TEST_F(WebTest, NoConnectionGivesTheEmptyText) {
  int port = 0;
  int fd = Listen(port);
  ::close(fd);
  auto start = Clock::now();
  EXPECT_EQ(TWeb::Post(AGENT, "127.0.0.1", "/sendscore/", port, FORM), "");
  EXPECT_EQ(TWeb::Post(AGENT, "no-such-host.invalid", "/sendscore/", 80, FORM), "");
  EXPECT_LT(SecondsSince(start), 3.0);
}

TEST_F(WebTest, TheReplyReaderFindsTheLastRealLine) {
  struct Case {
    std::string reply;
    std::string last;
  } cases[] = {
      {"", ""},
      {"\r\n\r\n\n", ""},
      {"-1", "-1"},
      {"-1\r\n\r\n", "-1"},
      {"1\n\n\n\n", "1"},
      {"a\nb\r\n\r\nc\r\n", "c"},
      {std::string("x\0\0", 3), "x"},
      {" \n", " "},
  };
  for (const auto& c : cases) EXPECT_EQ(TWeb::LastLine(c.reply), c.last) << c.reply;
}

// A reply the server did not end by closing is no answer: cut short, it may
// hide a refusal, so it reads as an error whatever its last bytes say.
TEST_F(WebTest, AReplyThatWasCutIsAnError) {
  {
    FormServer server("HTTP/1.0 200 OK\r\n\r\n-1\r\n", 60);
    auto start = Clock::now();
    EXPECT_EQ(TWeb::Post(AGENT, "127.0.0.1", "/sendscore/", server.port(), FORM), "0:no complete reply in time");
    double waited = SecondsSince(start);
    EXPECT_GE(waited, 9.0);
    EXPECT_LT(waited, 10.5);
  }
  {
    // A slow refusal cut after its first byte.
    FormServer server("HTTP/1.0 200 OK\r\n\r\n-", 60);
    EXPECT_EQ(TWeb::Post(AGENT, "127.0.0.1", "/sendscore/", server.port(), FORM), "0:no complete reply in time");
  }
}

TEST_F(WebTest, AnOversizeReplyIsReadOnlyUpToTheCapAndIsAnError) {
  std::string reply(200 * 1024, 'x');
  reply += "\n-1\n";
  FormServer server(reply, 5);
  auto start = Clock::now();
  EXPECT_EQ(TWeb::Post(AGENT, "127.0.0.1", "/sendscore/", server.port(), FORM), "0:reply too long");
  EXPECT_LT(SecondsSince(start), 3.0);
}

namespace {

std::atomic<bool> releaseLookup{false};

// A resolver that never answers, until the test lets it go.
uint32_t SilentResolver(const std::string&, int) {
  while (!releaseLookup) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  return 0;
}

// A resolver that answers after four seconds.
uint32_t SlowResolver(const std::string&, int) {
  std::this_thread::sleep_for(std::chrono::seconds(4));
  return 0x7F000001u;
}

struct LookupSeam {
  explicit LookupSeam(uint32_t (*lookup)(const std::string&, int)) { platform::hostLookup = lookup; }
  ~LookupSeam() {
    platform::hostLookup = nullptr;
    releaseLookup = true;
  }
};

}  // namespace

// The limit holds for the whole call: the name lookup, the connect and the
// reply all count against one deadline.
TEST_F(WebTest, TheWholeExchangeEndsWithinTheLimit) {
  {
    LookupSeam seam(SilentResolver);
    auto start = Clock::now();
    EXPECT_EQ(TWeb::Post(AGENT, "scores.example.invalid", "/sendscore/", 80, FORM), "");
    double waited = SecondsSince(start);
    EXPECT_GE(waited, 9.5);
    EXPECT_LT(waited, 10.5);
  }
  {
    LookupSeam seam(SlowResolver);
    FormServer server("HTTP/1.0 200 OK\r\n\r\n1\r\n", 60);
    auto start = Clock::now();
    EXPECT_EQ(TWeb::Post(AGENT, "scores.example.invalid", "/sendscore/", server.port(), FORM),
              "0:no complete reply in time");
    double waited = SecondsSince(start);
    EXPECT_GE(waited, 9.5);
    EXPECT_LT(waited, 10.5);
  }
}

// A server whose accept queue is full answers the connect only once it frees,
// then stays silent: the wait for the connect counts against the same limit.
TEST_F(WebTest, ASlowAcceptCountsAgainstTheLimit) {
  int port = 0;
  int listener = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  ASSERT_EQ(::listen(listener, 0), 0);
  socklen_t length = sizeof addr;
  ::getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &length);
  port = ntohs(addr.sin_port);
  // Fill the queue: with a backlog of 0 the kernel holds one connection, and
  // further connects wait for their SYN to be taken.
  std::vector<int> fillers;
  for (int i = 0; i < 2; ++i) {
    int f = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    ::connect(f, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    fillers.push_back(f);
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  std::atomic<bool> stop{false};
  std::vector<int> accepted;
  std::thread server([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    // Take every connection as it comes, and never answer.
    while (!stop) {
      pollfd p{listener, POLLIN, 0};
      if (::poll(&p, 1, 50) > 0) {
        int c = ::accept(listener, nullptr, nullptr);
        if (c >= 0) accepted.push_back(c);
      }
    }
  });
  auto start = Clock::now();
  std::string reply = TWeb::Post(AGENT, "127.0.0.1", "/sendscore/", port, FORM);
  double waited = SecondsSince(start);
  stop = true;
  server.join();
  EXPECT_TRUE(reply.empty() || reply.rfind("0:", 0) == 0) << reply;
  EXPECT_LT(waited, 10.5);
  for (int c : accepted) ::close(c);
  for (int f : fillers) ::close(f);
  ::close(listener);
}

TEST_F(WebTest, TheHeaderGivesTheBodyLength) {
  const auto none = std::optional<size_t>();
  struct Case {
    std::string header;
    std::optional<size_t> length;
  } cases[] = {
      {"HTTP/1.1 200 OK\r\nContent-Length: 12\r\n\r\n", 12},
      {"HTTP/1.1 200 OK\r\ncontent-length:12\r\n\r\n", 12},
      {"HTTP/1.0 200 OK\nCONTENT-LENGTH: \t0 \n\n", 0},
      {"HTTP/1.1 200 OK\r\nContent-Length: 7\r\nContent-Length: 7\r\n\r\n", 7},
      {"HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n\r\n", none},
      {"HTTP/1.1 200 OK\r\nContent-Length: -1\r\n\r\n", none},
      {"HTTP/1.1 200 OK\r\nContent-Length: +1\r\n\r\n", none},
      {"HTTP/1.1 200 OK\r\nContent-Length: 1.5\r\n\r\n", none},
      {"HTTP/1.1 200 OK\r\nContent-Length: 0x10\r\n\r\n", none},
      {"HTTP/1.1 200 OK\r\nContent-Length: 1 2\r\n\r\n", none},
      {"HTTP/1.1 200 OK\r\nContent-Length:\r\n\r\n", none},
      {"HTTP/1.1 200 OK\r\nContent-Length: 1\r\nContent-Length: 2\r\n\r\n", none},
      // Not the header's name, only like it.
      {"HTTP/1.1 200 OK\r\nX-Content-Length: 1\r\nContent-Length : 1\r\n\r\n", none},
      // No status line: no header either.
      {"Content-Length: 1\r\n\r\n", none},
      {"HTTP/1.1 200 OK\r\nContent-Length: 99999999999999999999999999\r\n\r\n", SIZE_MAX},
  };
  for (const auto& c : cases) EXPECT_EQ(TWeb::ContentLength(c.header), c.length) << c.header;

  struct End {
    std::string reply;
    size_t end;
  } ends[] = {
      {"HTTP/1.1 200 OK\r\n\r\n1", 19}, {"HTTP/1.1 200 OK\n\n1", 17}, {"a\r\n\nb", 4},
      {"a\n\r\nb\r\n\r\n", 4},         {"a\r\nb\r\n1", std::string::npos}, {"\r\n\r", std::string::npos},
  };
  for (const auto& e : ends) {
    EXPECT_EQ(TWeb::HeaderEnd(e.reply), e.end) << e.reply;
    // Searched again after every byte, from where the last search stopped.
    size_t found = std::string::npos;
    for (size_t n = 1; n <= e.reply.size() && found == std::string::npos; ++n) {
      found = TWeb::HeaderEnd(std::string_view(e.reply).substr(0, n), n - 1);
    }
    EXPECT_EQ(found, e.end) << e.reply << ", byte by byte";
  }
}

// A keep-alive server announces the body's length and leaves the connection
// open: the reply is whole once the body is in, and extra bytes are no part
// of it. The server here holds on for a minute, longer than the client waits.
TEST_F(WebTest, AReplyWithItsLengthIsWholeWithoutTheClose) {
  struct Case {
    const char* what;
    std::string reply;
    std::string result;
  } cases[] = {
      {"login accepted", "HTTP/1.1 200 OK\r\nContent-Length: 1\r\nConnection: keep-alive\r\n\r\n1", "1"},
      {"name in lower case", "HTTP/1.1 200 OK\r\ncontent-length: 4\r\n\r\n-1\r\n", "-1"},
      {"LF only", "HTTP/1.1 200 OK\nCONTENT-LENGTH:2\n\n-1", "-1"},
      {"more than announced", "HTTP/1.1 200 OK\r\nContent-Length: 3\r\n\r\n1\r\n-1\r\n", "1"},
      {"empty body: the last header line", "HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n", "Content-Length: 0"},
  };
  auto start = Clock::now();
  for (const auto& c : cases) {
    for (size_t piece : {size_t{0}, size_t{1}}) {
      FormServer server(c.reply, 60, piece, piece == 0 ? 0 : 2);
      EXPECT_EQ(TWeb::Post(AGENT, "127.0.0.1", "/sendlogin/", server.port(), FORM), c.result)
          << c.what << (piece ? ", byte by byte" : "");
    }
  }
  EXPECT_LT(SecondsSince(start), 5.0);
}

// A length that cannot be read counts as none: the close ends the reply, and
// the whole of it is read (a length misread as 1 would give "-" here).
TEST_F(WebTest, AnUnreadableLengthLeavesTheCloseToEndTheReply) {
  for (const char* length : {"-1", "1.5", "+1", "", "x"}) {
    FormServer server(std::string("HTTP/1.1 200 OK\r\nContent-Length: ") + length + "\r\n\r\n-1\r\n");
    EXPECT_EQ(TWeb::Post(AGENT, "127.0.0.1", "/sendscore/", server.port(), FORM), "-1") << length;
  }
  FormServer conflicting("HTTP/1.1 200 OK\r\nContent-Length: 1\r\ncontent-length: 9\r\n\r\n-1\r\n");
  EXPECT_EQ(TWeb::Post(AGENT, "127.0.0.1", "/sendscore/", conflicting.port(), FORM), "-1");
  FormServer headerless("Content-Length: 1\n\n-1\n");
  EXPECT_EQ(TWeb::Post(AGENT, "127.0.0.1", "/sendscore/", headerless.port(), FORM), "-1");
}

TEST_F(WebTest, AnAnnouncedBodyCutShortIsAnError) {
  const std::string refusal = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\n-";
  {
    FormServer server(refusal, 60);
    EXPECT_EQ(TWeb::Post(AGENT, "127.0.0.1", "/sendscore/", server.port(), FORM), "0:no complete reply in time");
  }
  {
    FormServer server(refusal);
    EXPECT_EQ(TWeb::Post(AGENT, "127.0.0.1", "/sendscore/", server.port(), FORM), "0:connection lost");
  }
}

// Known too long from the header alone: no wait for a body that may never
// come. The cap counts the header too; a reply that fills it exactly is whole.
TEST_F(WebTest, AnAnnouncedLengthPastTheCapIsTooLong) {
  const std::string head = "HTTP/1.1 200 OK\r\nContent-Length: ";
  const std::string sample = head + "00000\r\n\r\n";
  const size_t fits = TWeb::REPLY_CAP - sample.size();
  const std::string exact = head + std::to_string(fits) + "\r\n\r\n";
  ASSERT_EQ(exact.size(), sample.size());
  {
    FormServer server(exact + std::string(fits - 2, 'x') + "\n1", 60);
    EXPECT_EQ(TWeb::Post(AGENT, "127.0.0.1", "/sendlogin/", server.port(), FORM), "1");
  }
  for (const std::string& length : {std::to_string(fits + 1), std::string("99999999999999999999999")}) {
    FormServer server(head + length + "\r\n\r\n1", 60);
    auto start = Clock::now();
    EXPECT_EQ(TWeb::Post(AGENT, "127.0.0.1", "/sendlogin/", server.port(), FORM), "0:reply too long") << length;
    EXPECT_LT(SecondsSince(start), 5.0);
  }
}

// An error page is the web server's, not the score service's: whatever its
// last line says, it is no answer, and its body is not waited for.
TEST_F(WebTest, AStatusOutside2xxIsNoAnswer) {
  struct Case {
    const char* what;
    std::string reply;
    double hold;
    std::string result;
  } cases[] = {
      {"500, empty body, held open",
       "HTTP/1.1 500 Internal Server Error\r\nContent-Length: 0\r\nConnection: keep-alive\r\n\r\n", 60,
       "0:HTTP status 500"},
      {"500, no length, held open", "HTTP/1.1 500 Internal Server Error\r\n\r\n1", 60, "0:HTTP status 500"},
      {"503 page, then closed",
       "HTTP/1.1 503 Service Unavailable\r\nContent-Type: text/html\r\n\r\n<html><body>busy\r\n</body></html>", 0,
       "0:HTTP status 503"},
      {"404 with a length", "HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\n\r\nnot found", 60,
       "0:HTTP status 404"},
      {"redirect", "HTTP/1.0 302 Found\r\nLocation: /elsewhere\r\n\r\n1\r\n", 0, "0:HTTP status 302"},
      {"status line alone, then closed", "HTTP/1.0 502", 0, "0:HTTP status 502"},
      {"200 held open", "HTTP/1.1 200 OK\r\nContent-Length: 1\r\n\r\n1", 60, "1"},
      {"200 refusal", "HTTP/1.0 200 OK\r\n\r\n-1\r\n", 0, "-1"},
      {"another 2xx", "HTTP/1.0 201 Created\r\n\r\n1\r\n", 0, "1"},
  };
  // A server holding on for a minute outlasts the client's limit: a wait for
  // the body would read "0:no complete reply in time".
  for (const auto& c : cases) {
    for (size_t piece : {size_t{0}, size_t{1}}) {
      FormServer server(c.reply, c.hold, piece, piece == 0 ? 0 : 2);
      EXPECT_EQ(TWeb::Post(AGENT, "127.0.0.1", "/sendscore/", server.port(), FORM), c.result)
          << c.what << (piece ? ", byte by byte" : "");
    }
  }

  const auto none = std::optional<int>();
  struct Line {
    std::string reply;
    std::optional<int> status;
  } lines[] = {
      {"HTTP/1.1 200 OK\r\n", 200},  {"HTTP/1.0 404\r\n\r\n", 404}, {"HTTP/1.1 503", 503},
      {"HTTP/1.1  500 x\n", 500},     {"HTTP/1.1 5000 x\r\n", none}, {"HTTP/1.1 50\r\n", none},
      {"HTTP/1.1 5x0\r\n", none},    {"HTTP/ 500\r\n", none},       {"http/1.1 500\r\n", none},
      {"-1\r\nHTTP/1.1 500\r\n", none}, {"", none},
  };
  for (const auto& l : lines) EXPECT_EQ(TWeb::Status(l.reply), l.status) << l.reply;
}
