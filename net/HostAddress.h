#pragma once
// Where a host is, as a player types it: "HOST:PORT". The host part becomes part of a
// connection's address (in the browser, of a ws:// URL), so only a host name or an IP
// address passes: letters, digits, dots and dashes, or hex digits and colons for IPv6
// (in brackets before a port), 1 to 253 characters.
#include <cstdint>
#include <string>

namespace net {

constexpr size_t kMaxHostBytes = 253;

bool IsHostAddress(const std::string& host);

// "HOST:PORT" split; false for anything else (a port of 1..65535 is required; a
// bracketed IPv6 host comes without its brackets).
bool SplitHostPort(const std::string& text, std::string* host, uint16_t* port);

} // namespace net
