/*
 * Splits at the last colon and writes the outputs only once the port has passed, so a failure
 * leaves both untouched.
 */
#include "core/HostAddress.h"

#include <charconv>

bool SplitHostPort(const std::string& text, std::string* host, uint16_t* port) {
    const size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 >= text.size()) return false;
    unsigned value = 0;
    const char* begin = text.data() + colon + 1;
    const char* end = text.data() + text.size();
    auto [stop, ec] = std::from_chars(begin, end, value);
    if (ec != std::errc() || stop != end || value == 0 || value > 65535) return false;
    *host = text.substr(0, colon);
    // "[::1]" becomes "::1", while "[]" is too short and stays as it is.
    if (host->size() > 2 && host->front() == '[' && host->back() == ']') *host = host->substr(1, host->size() - 2);
    *port = uint16_t(value);
    return true;
}
