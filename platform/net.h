// TCP sockets, IPv4, as the game asks. Connects and reads are bounded in
// seconds; writes never raise SIGPIPE; replies are capped. Nothing is logged.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/types.h"

namespace platform {

TSocket CreateTCPSocket();
// The index-th IPv4 address of the host in host byte order, 0 when it does
// not resolve within the timeout. The system's resolver cannot be given a
// limit, so the lookup runs apart and is left to finish on its own when the
// time is up.
uint32_t HostIp(const std::string& host, int index = 0, double timeoutSeconds = 10.0);
// The lookup HostIp runs. Null in the game (the system's resolver); tests set
// it to stand in for a resolver that is slow or never answers.
inline uint32_t (*hostLookup)(const std::string& host, int index) = nullptr;
std::string DottedIP(uint32_t ip);
// Connects within the timeout; true on success.
bool ConnectSocket(const TSocket& socket, uint32_t ip, int port, double timeoutSeconds = 5.0);
void CloseSocket(const TSocket& socket);
// A stream over the connected socket. Reads wait at most until the deadline
// (seconds from now) and stop after readCap bytes; then the stream reports its
// end. With autoClose the socket closes with the stream.
TStream CreateSocketStream(const TSocket& socket, bool autoClose = true, double deadlineSeconds = 10.0,
                           size_t readCap = 64 * 1024);
// Why a socket stream stopped reading: it has not (Open), the peer closed the
// connection (Closed), or the reading was cut: by the deadline, the cap or an
// error. Whether what was read is whole is for its reader to judge.
enum class SocketEnd { Open, Closed, Deadline, Cap, Failed };
SocketEnd SocketStreamEnd(const TStream& stream);

}  // namespace platform
