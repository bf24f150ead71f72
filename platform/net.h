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
// not resolve.
uint32_t HostIp(const std::string& host, int index = 0);
std::string DottedIP(uint32_t ip);
// Connects within the timeout; true on success.
bool ConnectSocket(const TSocket& socket, uint32_t ip, int port, double timeoutSeconds = 5.0);
void CloseSocket(const TSocket& socket);
// A stream over the connected socket. Reads wait at most until the deadline
// (seconds from now) and stop after readCap bytes; then the stream reports its
// end. With autoClose the socket closes with the stream.
TStream CreateSocketStream(const TSocket& socket, bool autoClose = true, double deadlineSeconds = 10.0,
                           size_t readCap = 64 * 1024);

}  // namespace platform
