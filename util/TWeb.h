// An HTML form sent as an HTTP/1.0 POST over TCP; the answer is the last line
// of the server's reply. Blocks the caller for the whole exchange, which is
// bounded in time and in size.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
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
  // was interrupted: an error, a reply that was cut short (by the time
  // limit, the size cap or a lost connection), so that a cut refusal is never
  // read as an answer, or a status outside 2xx ("0:HTTP status 503"): an
  // error page is the web server's, not the score service's answer. A reply
  // is whole once the body its header's Content-Length announces has
  // arrived, whether or not the server closes the connection (a keep-alive
  // server keeps it open); a reply without one is whole only once the server
  // closes. The whole call, name lookup included, ends within
  // EXCHANGE_SECONDS.
  static std::string Post(const std::string& agent, const std::string& host, const std::string& path, int port,
                          const std::vector<std::string>& data);
  // The last line of a reply that is not empty. Lines end at LF or a zero
  // byte and CR bytes are dropped, so "-1" CR LF CR LF reads as "-1".
  static std::string LastLine(const std::string& reply);
  // Where a reply's header ends: just past its first empty line (CR LF CR LF,
  // or LF LF), std::string::npos while none has arrived. Bytes before `from`
  // were searched already, so a reply read in pieces is searched only once.
  static size_t HeaderEnd(std::string_view reply, size_t from = 0);
  // The body length a header (status line included) gives in Content-Length,
  // the name in any case. None when the header is not an HTTP reply's, gives
  // no length, gives one that is not a plain decimal number (a sign, a
  // fraction, nothing) or gives two that differ: then only the server's close
  // ends the reply. A value too large for size_t reads as its largest value.
  static std::optional<size_t> ContentLength(std::string_view header);
  // The status a reply's status line gives: "HTTP/" and a version, then a
  // three-digit code ending the line or followed by a space. None when the
  // reply does not begin with such a line.
  static std::optional<int> Status(std::string_view reply);
  // The text made safe as a form name or value.
  static std::string esc(const std::string& t);
};
