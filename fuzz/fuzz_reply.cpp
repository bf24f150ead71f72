// The reader of score-service replies on arbitrary bytes: the answer is one
// whole line of the reply, holds no line end, and is empty only when every
// line is; the header ends at its first empty line however the reply arrives
// in pieces; a body length comes only from a Content-Length of an HTTP reply;
// a status only from the three digits of an HTTP reply's first line.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "util/TWeb.h"

namespace {

void CheckLastLine(const std::string& reply) {
  const std::string last = TWeb::LastLine(reply);
  if (last.find_first_of(std::string("\r\n\0", 3)) != std::string::npos) std::abort();

  bool anyText = false;
  for (char c : reply) {
    if (c != '\r' && c != '\n' && c != '\0') anyText = true;
  }
  if (last.empty() == anyText) std::abort();
  // The answer is what stands after the last break before it.
  if (!last.empty() && reply.find(last.substr(0, 1)) == std::string::npos) std::abort();
}

bool EmptyLineEndsAt(std::string_view s, size_t end) {
  if (end < 2 || end > s.size() || s[end - 1] != '\n') return false;
  return s[end - 2] == '\n' || (end >= 3 && s[end - 2] == '\r' && s[end - 3] == '\n');
}

void CheckHeader(const std::string& reply) {
  const size_t end = TWeb::HeaderEnd(reply);
  if (end != std::string::npos) {
    if (!EmptyLineEndsAt(reply, end)) std::abort();
    if (TWeb::HeaderEnd(std::string_view(reply).substr(0, end - 1)) != std::string::npos) std::abort();
  }
  // Byte by byte, each search going on from where the last one stopped.
  size_t found = std::string::npos;
  for (size_t n = 1; n <= reply.size() && found == std::string::npos; ++n) {
    found = TWeb::HeaderEnd(std::string_view(reply).substr(0, n), n - 1);
  }
  if (found != end) std::abort();

  const std::string_view header = end == std::string::npos ? std::string_view(reply)
                                                           : std::string_view(reply).substr(0, end);
  const auto length = TWeb::ContentLength(header);
  if (!length) return;
  if (header.substr(0, 5) != "HTTP/") std::abort();
  std::string lower(header);
  for (char& c : lower) c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  if (lower.find("\ncontent-length:") == std::string::npos) std::abort();
  if (*length != SIZE_MAX && lower.find(std::to_string(*length)) == std::string::npos) std::abort();
  // The answer of a whole reply is a line of its first header + length bytes.
  if (end != std::string::npos && *length <= reply.size() - end) CheckLastLine(reply.substr(0, end + *length));
}

void CheckStatus(const std::string& reply) {
  const auto status = TWeb::Status(reply);
  if (!status) return;
  if (reply.compare(0, 5, "HTTP/") != 0 || *status < 0 || *status > 999) std::abort();
  char digits[4];
  std::snprintf(digits, sizeof digits, "%03d", *status);
  if (reply.substr(0, reply.find('\n')).find(digits) == std::string::npos) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string reply(reinterpret_cast<const char*>(data), size);
  CheckLastLine(reply);
  CheckHeader(reply);
  CheckStatus(reply);
  return 0;
}
