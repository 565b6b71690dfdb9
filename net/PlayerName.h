#pragma once
// The names players give themselves: 1 to 16 bytes of printable ASCII, not starting
// or ending with a space. A name is shown over a player's body and written into the
// host's player file; it never becomes part of a file path.
#include <string>

#include "net/NetProtocol.h"

namespace net {

constexpr bool IsNameChar(char c) { return c >= 0x20 && c < 0x7f; }

inline bool IsPlayerName(const std::string& name) {
    if (name.empty() || name.size() > kMaxNameBytes || name.front() == ' ' || name.back() == ' ') return false;
    for (char c : name)
        if (!IsNameChar(c)) return false;
    return true;
}

} // namespace net
