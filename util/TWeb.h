// An HTML form sent as an HTTP/1.0 POST over TCP; the answer is the last line
// of the server's reply. Blocks the caller for the whole exchange, which is
// bounded in time and in size.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

class TWeb {
 public:
  // How long a connect may take at most, how long the whole exchange may
  // take, and how much of a reply is read: the frame loop stands still
  // meanwhile.
  static constexpr double CONNECT_SECONDS = 5.0;
  static constexpr double EXCHANGE_SECONDS = 10.0;
  static constexpr size_t REPLY_CAP = 64 * 1024;

  // data holds name, value, name, value... Returns the reply's last line, ""
  // when no connection could be made, "0:" + the reason when the exchange
  // was interrupted: an error, or a reply that the server did not end by
  // closing the connection (cut by the time limit or the size cap), so that
  // a cut refusal is never read as an answer. The whole call, name lookup
  // included, ends within EXCHANGE_SECONDS.
  static std::string Post(const std::string& agent, const std::string& host, const std::string& path, int port,
                          const std::vector<std::string>& data);
  // The last line of a reply that is not empty. Lines end at LF or a zero
  // byte and CR bytes are dropped, so "-1" CR LF CR LF reads as "-1".
  static std::string LastLine(const std::string& reply);
  // The text made safe as a form name or value.
  static std::string esc(const std::string& t);
};
