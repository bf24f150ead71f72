#include "util/TWeb.h"

#include <exception>

#include "platform/files.h"
#include "platform/net.h"
#include "platform/system.h"

namespace {

// How long a connect may take, how long the whole exchange may take, and how
// much of a reply is read: the frame loop stands still meanwhile.
constexpr double CONNECT_SECONDS = 5.0;
constexpr double EXCHANGE_SECONDS = 10.0;
constexpr size_t REPLY_CAP = 64 * 1024;

// The last line of a reply. Lines end at LF or a zero byte and CR bytes are
// dropped; a final line break ends the last line instead of starting an
// empty one, so "-1" CR LF reads as "-1".
std::string LastLine(const std::string& reply) {
  std::string line;
  std::string last;
  bool open = false;  // bytes seen since the last line end
  for (char c : reply) {
    if (c == '\n' || c == '\0') {
      last = line;
      line.clear();
      open = false;
    } else {
      open = true;
      if (c != '\r') line += c;
    }
  }
  return open ? line : last;
}

}  // namespace

std::string TWeb::Post(const std::string& agent, const std::string& host, const std::string& path, int port,
                       const std::vector<std::string>& data) {
  std::string out;
  try {
    platform::TSocket socket = platform::CreateTCPSocket();
    if (!socket) return out;
    uint32_t ip = platform::HostIp(host, 0);
    if (ip == 0 || !platform::ConnectSocket(socket, ip, port, CONNECT_SECONDS)) {
      platform::CloseSocket(socket);
      return out;
    }
    platform::TStream stream = platform::CreateSocketStream(socket, true, EXCHANGE_SECONDS, REPLY_CAP);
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

    // Everything until the server closes (or the deadline or the cap), then
    // the last line: the answer never depends on when the bytes arrived.
    out = LastLine(platform::ReadAll(stream));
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
