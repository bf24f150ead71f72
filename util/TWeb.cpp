#include "util/TWeb.h"

#include <algorithm>
#include <chrono>
#include <exception>

#include "platform/files.h"
#include "platform/net.h"
#include "platform/system.h"

namespace {

using Clock = std::chrono::steady_clock;

// Seconds left until the deadline, never below zero.
double SecondsLeft(Clock::time_point deadline) {
  return std::max(0.0, std::chrono::duration<double>(deadline - Clock::now()).count());
}

// Why a reply that did not end with the server's close is no answer.
const char* CutReason(platform::SocketEnd end) {
  switch (end) {
    case platform::SocketEnd::Deadline:
      return "no complete reply in time";
    case platform::SocketEnd::Cap:
      return "reply too long";
    default:
      return "connection lost";
  }
}

}  // namespace

std::string TWeb::LastLine(const std::string& reply) {
  std::string line;
  std::string last;
  for (char c : reply) {
    if (c == '\n' || c == '\0') {
      if (!line.empty()) last = line;
      line.clear();
    } else if (c != '\r') {
      line += c;
    }
  }
  return line.empty() ? last : line;
}

std::string TWeb::Post(const std::string& agent, const std::string& host, const std::string& path, int port,
                       const std::vector<std::string>& data) {
  std::string out;
  // One deadline for every step, so that a slow lookup, a slow accept and a
  // silent server together still end within the limit.
  const Clock::time_point deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                        std::chrono::duration<double>(EXCHANGE_SECONDS));
  try {
    platform::TSocket socket = platform::CreateTCPSocket();
    if (!socket) return out;
    uint32_t ip = platform::HostIp(host, 0, SecondsLeft(deadline));
    if (ip == 0 ||
        !platform::ConnectSocket(socket, ip, port, std::min(CONNECT_SECONDS, SecondsLeft(deadline)))) {
      platform::CloseSocket(socket);
      return out;
    }
    platform::TStream stream = platform::CreateSocketStream(socket, true, SecondsLeft(deadline), REPLY_CAP);
    if (!stream) {
      platform::CloseSocket(socket);
      return out;
    }

    std::string body;
    for (size_t i = 0; i < data.size(); i += 2) {
      // A name left without its value at the end is sent with an empty one.
      const std::string value = i + 1 < data.size() ? data[i + 1] : std::string();
      body += esc(data[i]) + "=" + esc(value) + "&";
    }

    const char* crlf = "\r\n";
    std::string request;
    request += "POST " + path + " HTTP/1.0" + crlf;
    request += std::string("Accept: */*") + crlf;
    request += "Host: " + host + crlf;
    request += std::string("Content-type: application/x-www-form-urlencoded") + crlf;
    request += "User-agent: " + agent + crlf;
    request += "Content-length: " + std::to_string(body.size()) + crlf;
    request += std::string("Pragma: no-cache") + crlf;
    request += std::string("Connection: keep-alive") + crlf;
    request += crlf;
    request += body + crlf;
    request += crlf;
    platform::WriteString(stream, request);
    platform::FlushStream(stream);

    // Everything until the server closes, then the last line: the answer
    // never depends on when the bytes arrived. A reply the server did not
    // end is cut short and may hide a refusal ("-" of "-1").
    std::string reply = platform::ReadAll(stream);
    platform::SocketEnd end = platform::SocketStreamEnd(stream);
    out = end == platform::SocketEnd::Closed ? LastLine(reply) : std::string("0:") + CutReason(end);
    platform::CloseStream(stream);
  } catch (const std::exception& e) {
    out = std::string("0:") + e.what();
  } catch (...) {
    out = "";
  }
  return out;
}

std::string TWeb::esc(const std::string& t) {
  std::string s = platform::Replace(t, "&", "");
  s = platform::Replace(s, "%", "");
  s = platform::Replace(s, "'", "");
  s = platform::Replace(s, "\"", "");
  s = platform::Replace(s, " ", "_");
  return s;
}
