#pragma once
// Where and as whom the game joins a host, from `--join HOST:P --name NAME`.
#include <cstdint>
#include <string>

namespace net {

struct JoinRequest {
    std::string host;
    uint16_t port = 0;
    std::string name;
    std::string password;
};

} // namespace net
