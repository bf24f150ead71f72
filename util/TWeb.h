// An HTML form sent as an HTTP/1.0 POST over TCP; the answer is the last line
// of the server's reply. Blocks the caller for the whole exchange, which is
// bounded in time and in size.
#pragma once

#include <string>
#include <vector>

class TWeb {
 public:
  // data holds name, value, name, value... Returns the reply's last line, ""
  // when no connection could be made, "0:" + the message when an error
  // interrupted the exchange.
  static std::string Post(const std::string& agent, const std::string& host, const std::string& path, int port,
                          const std::vector<std::string>& data);
  // The text made safe as a form name or value.
  static std::string esc(const std::string& t);
};
