#include "net/HostAddress.h"

#include <charconv>

namespace net {

namespace {
bool IsNameChar(char c) {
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
        if (!(ipv6 ? IsIpv6Char(c) : IsNameChar(c))) return false;
    return ipv6 || (host.front() != '-' && host.front() != '.');
}

bool SplitHostPort(const std::string& text, std::string* host, uint16_t* port) {
    const size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 >= text.size()) return false;
    unsigned value = 0;
    const char* begin = text.data() + colon + 1;
    const char* end = text.data() + text.size();
    auto [stop, ec] = std::from_chars(begin, end, value);
    if (ec != std::errc() || stop != end || value == 0 || value > 65535) return false;
    *host = text.substr(0, colon);
    if (host->size() > 2 && host->front() == '[' && host->back() == ']') *host = host->substr(1, host->size() - 2);
    *port = uint16_t(value);
    return true;
}

} // namespace net
