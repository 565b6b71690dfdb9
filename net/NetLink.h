#pragma once
// What host and player sockets share: the size a WebSocket frame takes on the wire,
// for the traffic figures, and the TCP settings a game connection wants.
#include <cstddef>
#include <cstdint>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <boost/asio/ip/tcp.hpp>

namespace net {

// Payload plus frame header (RFC 6455: 2, 4 or 10 bytes, and a 4-byte mask on what a
// player sends).
inline uint64_t WsFrameBytes(size_t payload, bool masked) {
    const uint64_t header = payload < 126 ? 2 : payload < 65536 ? 4 : 10;
    return payload + header + (masked ? 4 : 0);
}

// Small messages go out at once rather than waiting on the previous one's
// acknowledgement; and after a network outage the connection resends within a second
// of the link coming back, instead of after TCP's backoff of up to two minutes. The
// second is Linux's TCP_RTO_MAX_MS (6.15 on); an older kernel keeps its backoff.
inline void TuneGameSocket(boost::asio::ip::tcp::socket& socket) {
    boost::system::error_code ignored;
    socket.set_option(boost::asio::ip::tcp::no_delay(true), ignored);
    constexpr int kRtoMaxOption = 44;  // TCP_RTO_MAX_MS, not yet in every libc's headers
    const int rtoMaxMs = 1000;
    ::setsockopt(socket.native_handle(), IPPROTO_TCP, kRtoMaxOption, &rtoMaxMs, sizeof rtoMaxMs);
}

} // namespace net
