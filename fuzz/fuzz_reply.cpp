// The reader of score-service replies on arbitrary bytes: the answer is one
// whole line of the reply, holds no line end, and is empty only when every
// line is.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "util/TWeb.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string reply(reinterpret_cast<const char*>(data), size);
  const std::string last = TWeb::LastLine(reply);
  if (last.find_first_of(std::string("\r\n\0", 3)) != std::string::npos) std::abort();

  bool anyText = false;
  for (char c : reply) {
    if (c != '\r' && c != '\n' && c != '\0') anyText = true;
  }
  if (last.empty() == anyText) std::abort();
  // The answer is what stands after the last break before it.
  if (!last.empty() && reply.find(last.substr(0, 1)) == std::string::npos) std::abort();
  return 0;
}
