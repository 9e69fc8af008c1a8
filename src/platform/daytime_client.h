#pragma once
// A client of the daytime protocol (RFC 867): it connects to a host's TCP
// port and reads what the server sends until the server closes the
// connection. The call blocks the caller's thread, for at most one time-out
// over the whole exchange (name lookup, connection and reading).
#include <cstddef>
#include <optional>
#include <string>

namespace pendrel::platform {

inline constexpr int kDaytimePort = 13;
// The longest answer taken: a daytime line is a few dozen bytes, so a server
// that sends more is not answering the protocol.
inline constexpr std::size_t kDaytimeAnswerMax = 4096;

// The server's whole answer, as sent (empty when it closed the connection
// without sending anything). None when the host is not found, the connection
// is refused or breaks, the time-out passes before the server closes, or the
// answer is longer than kDaytimeAnswerMax.
std::optional<std::string> ReadDaytimeAnswer(const std::string& host, int port, int timeout_ms);

}  // namespace pendrel::platform
