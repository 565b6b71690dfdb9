#pragma once
// Where and as whom the game joins a host, from `--join HOST:P --name NAME` (in the
// browser, the page's `?join=HOST:P&name=NAME`).
#include <cstdint>
#include <string>

namespace net {

struct JoinRequest {
    std::string host;
    uint16_t port = 0;
    std::string name;
    std::string password;
};

// Why the request cannot be used, in the player's words, or "" when it can: a host
// that is no host name or address, a name the host would refuse, a password too long.
// (Typed into a page's address, any of them may hold anything.)
std::string JoinProblem(const JoinRequest& request);

} // namespace net
