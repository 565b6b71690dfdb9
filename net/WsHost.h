#pragma once
// The host's transport: a WebSocket server (binary messages over TCP) that hands
// every message to the HostWorld and sends what it answers. One thread: everything
// runs in the io_context's handlers. Beyond the world's own rules it refuses floods
// of connections (in all and from one address), connections that send no hello in
// time, and players that cannot keep up with what they are sent.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace boost::asio {
class io_context;
}

namespace net {

class HostWorld;

// What the host has carried since it started: WebSocket frames (payload and frame
// header, not TCP/IP), and the time its handlers spent on players' messages.
struct HostTraffic {
    uint64_t bytesIn = 0, bytesOut = 0, messagesIn = 0, messagesOut = 0;
    double handlingSeconds = 0;
};

struct HostLimits {
    size_t maxConnections = 48;
    size_t perAddress = 8;
    double helloSeconds = 5.0;
    size_t maxQueuedBytes = 8u << 20;  // unsent bytes to one player before it is dropped
};

class WsHost {
public:
    WsHost(boost::asio::io_context& io, HostWorld& world, HostLimits limits);
    ~WsHost();

    // Binds and starts accepting; port 0 takes a free one.
    bool Listen(const std::string& address, uint16_t port, std::string* error);
    uint16_t port() const;
    // Sends what the world has queued and closes the players it dropped. The host calls
    // it after each of its own world calls (Tick, CloseAll); messages call it themselves.
    void Flush();
    // Seconds since the host started, the time the world is given.
    double Now() const;
    size_t connections() const;
    // Stops accepting; open connections close as the world drops them.
    void StopAccepting();
    const HostTraffic& traffic() const;

    struct Impl;  // the sockets, behind this header so Beast stays out of its includers

private:
    std::unique_ptr<Impl> impl_;
};

} // namespace net
