#include "util/TWeb.h"

#include <strings.h>

#include <algorithm>
#include <chrono>
#include <exception>
#include <limits>

#include "platform/files.h"
#include "platform/net.h"
#include "platform/system.h"

namespace {

using Clock = std::chrono::steady_clock;

// Seconds left until the deadline, never below zero.
double SecondsLeft(Clock::time_point deadline) {
  return std::max(0.0, std::chrono::duration<double>(deadline - Clock::now()).count());
}

// Why a reply cut short is no answer.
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

size_t TWeb::HeaderEnd(std::string_view reply, size_t from) {
  // An empty line is a LF right after a LF, with or without a CR between.
  for (size_t i = std::max<size_t>(from, 1); i < reply.size(); ++i) {
    if (reply[i] != '\n') continue;
    if (reply[i - 1] == '\n' || (i >= 2 && reply[i - 1] == '\r' && reply[i - 2] == '\n')) return i + 1;
  }
  return std::string::npos;
}

std::optional<size_t> TWeb::ContentLength(std::string_view header) {
  // Without a status line the reply has no header: what looks like one is
  // body, and only the close ends it.
  if (header.substr(0, 5) != "HTTP/") return std::nullopt;
  constexpr std::string_view NAME = "content-length:";
  std::optional<size_t> length;
  size_t at = header.find('\n');
  while (at != std::string_view::npos) {
    const size_t start = at + 1;
    at = header.find('\n', start);
    std::string_view line = header.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.size() < NAME.size() || ::strncasecmp(line.data(), NAME.data(), NAME.size()) != 0) continue;
    std::string_view value = line.substr(NAME.size());
    while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
    while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.remove_suffix(1);
    if (value.empty()) return std::nullopt;
    size_t n = 0;
    for (char c : value) {
      if (c < '0' || c > '9') return std::nullopt;
      const size_t digit = static_cast<size_t>(c - '0');
      constexpr size_t MAX = std::numeric_limits<size_t>::max();
      n = n > (MAX - digit) / 10 ? MAX : n * 10 + digit;
    }
    if (length && *length != n) return std::nullopt;
    length = n;
  }
  return length;
}

std::optional<int> TWeb::Status(std::string_view reply) {
  if (reply.substr(0, 5) != "HTTP/") return std::nullopt;
  // Read once the reply is over or its header is in: the end of the bytes
  // ends the line too.
  std::string_view line = reply.substr(0, reply.find('\n'));
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  const size_t space = line.find(' ');
  if (space == std::string_view::npos || space == 5) return std::nullopt;
  std::string_view code = line.substr(space + 1);
  while (!code.empty() && code.front() == ' ') code.remove_prefix(1);
  if (code.size() < 3 || (code.size() > 3 && code[3] != ' ')) return std::nullopt;
  int status = 0;
  for (size_t i = 0; i < 3; ++i) {
    if (code[i] < '0' || code[i] > '9') return std::nullopt;
    status = status * 10 + (code[i] - '0');
  }
  return status;
}

namespace {

// An error page, a redirect or an interim reply comes from the web server in
// front of the score service, which has then checked nothing.
bool Refused(const std::optional<int>& status) { return status && (*status < 200 || *status > 299); }

std::string StatusReason(int status) { return "0:HTTP status " + std::to_string(status); }

}  // namespace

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

    // The reply ends where its header says, or else where the server closes
    // the connection: a keep-alive server keeps it open after the body. The
    // answer never depends on when the bytes arrived, and a reply cut short
    // may hide a refusal ("-" of "-1"), so it is no answer.
    std::string reply;
    size_t header = std::string::npos;
    std::optional<size_t> whole;  // the reply's length, when the header gives it
    bool tooLong = false;
    char chunk[4096];
    while (!whole || reply.size() < *whole) {
      const long n = stream->Read(chunk, static_cast<long>(sizeof chunk));
      if (n <= 0) break;
      const size_t searched = reply.size();
      reply.append(chunk, static_cast<size_t>(n));
      if (header != std::string::npos) continue;
      header = HeaderEnd(reply, searched);
      if (header == std::string::npos) continue;
      // Its body cannot change that, so it is not waited for.
      if (Refused(Status(reply))) break;
      const std::optional<size_t> body = ContentLength(std::string_view(reply).substr(0, header));
      if (!body) continue;
      // Known too long before its body comes: no need to wait for it.
      if (header > REPLY_CAP || *body > REPLY_CAP - header) {
        tooLong = true;
        break;
      }
      whole = header + *body;
    }
    const platform::SocketEnd end = platform::SocketStreamEnd(stream);
    const std::optional<int> status = Status(reply);
    if (Refused(status)) {
      out = StatusReason(*status);
    } else if (tooLong) {
      out = std::string("0:") + CutReason(platform::SocketEnd::Cap);
    } else if (whole ? reply.size() >= *whole : end == platform::SocketEnd::Closed) {
      // Bytes past the announced body belong to no answer.
      if (whole) reply.resize(*whole);
      out = LastLine(reply);
    } else {
      out = std::string("0:") + CutReason(end);
    }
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
