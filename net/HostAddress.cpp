/*
 * Tests a host's length and characters without parsing it: a colon anywhere selects the IPv6 set,
 * otherwise the host name set applies.
 */
#include "net/HostAddress.h"

namespace net {

namespace {
bool IsHostNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-';
}
bool IsIpv6Char(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F') || c == ':' || c == '.';
}
} // namespace

bool IsHostAddress(const std::string& host) {
    if (host.empty() || host.size() > kMaxHostBytes) return false;
    const bool ipv6 = host.find(':') != std::string::npos;
    for (char c : host)
        if (!(ipv6 ? IsIpv6Char(c) : IsHostNameChar(c))) return false;
    // A name such as "-a" or ".a" fails here, while "::1" passes.
    return ipv6 || (host.front() != '-' && host.front() != '.');
}

} // namespace net
