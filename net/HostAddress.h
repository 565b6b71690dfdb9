#pragma once
// Where a host is, as a player types it: "HOST:PORT". The host part becomes part of a
// connection's address (in the browser, of a ws:// URL), so only a host name or an IP
// address passes: letters, digits, dots and dashes, or hex digits and colons for IPv6
// (in brackets before a port), 1 to 253 characters. Splitting "HOST:PORT" is
// core/HostAddress.h's.
#include <cstdint>
#include <string>

namespace net {

constexpr size_t kMaxHostBytes = 253;

bool IsHostAddress(const std::string& host);

} // namespace net
